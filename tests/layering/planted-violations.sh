#!/bin/sh
# The include check on a small tree with one violation of each kind planted in it: it must
# fail and name every one, and pass once they are gone.
set -eu
check="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/engine/core" "$root/backends/sdl" "$root/game/core" "$root/game/panels" \
         "$root/game/stages" "$root/game/ads" "$root/app"
order=$(sed -n 's/^GAME_ORDER = \[\(.*\)\]$/\1/p' "$check" | tr -d '"')
echo "game/'s folders, bottom up: $order." > "$root/README.md"
echo '#include "engine/core/Clean.h"' > "$root/engine/core/Clean.cpp"
echo '#include "game/core/StageBase.h"' > "$root/game/stages/Stage05.cpp"
echo '#include "game/core/StageBase.h"' > "$root/game/panels/Panel.cpp"
"$check" "$root" >/dev/null || { echo "a clean tree fails the check" >&2; exit 1; }

echo '#include "game/core/StageManager.h"' > "$root/engine/core/Up.cpp"
echo '#include "app/host/RuntimeHost.h"' > "$root/backends/sdl/Up.cpp"
echo '#include "game/panels/ClearPanelCtrl.h"' > "$root/game/core/Up.cpp"
echo '#include <SDL.h>' > "$root/game/ads/Sdl.cpp"
echo '#include "backends/sdl/SdlWindow.h"' > "$root/game/ads/Backend.cpp"
echo '#include "game/core/StageManager.h"' > "$root/game/stages/Stage06.cpp"
mkdir -p "$root/game/newfolder"
if out=$("$check" "$root" 2>&1); then
  echo "the planted violations pass the check:" >&2
  echo "$out" >&2
  exit 1
fi
status=0
for expected in \
  'engine/core/Up.cpp:1: engine/ includes "game/core/StageManager.h"' \
  'backends/sdl/Up.cpp:1: backends/ includes "app/host/RuntimeHost.h"' \
  'game/core/Up.cpp:1: game/core/ includes "game/panels/ClearPanelCtrl.h", which sits above it' \
  'game/ads/Sdl.cpp:1: game/ includes <SDL.h>' \
  'game/ads/Backend.cpp:1: game/ includes "backends/sdl/SdlWindow.h"' \
  'game/stages/Stage06.cpp:1: a stage script includes "game/core/StageManager.h"' \
  "game/newfolder/: not in game/'s order"; do
  case "$out" in
    *"$expected"*) ;;
    *) echo "not reported: $expected" >&2; status=1 ;;
  esac
done
case "$out" in
  *Clean.cpp* | *Stage05.cpp* | *Panel.cpp*) echo "a clean file reported:" >&2; echo "$out" >&2; status=1 ;;
esac
[ $status -eq 0 ] && echo "planted violations: every one reported"
exit $status
