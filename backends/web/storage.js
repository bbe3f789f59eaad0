// The player's data folder (/data) is kept in the browser's storage for this site: read in
// before the game starts, written back after each change the game commits, and once more
// when the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = "/data";
  const storage = {
    loadError: "",
    writes: 0, // writes that have reached the storage
    failures: 0,
    busy: false,
    again: false,
    persist: function () {
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      FS.syncfs(false, function (error) {
        storage.busy = false;
        if (error) {
          storage.failures++;
          console.error("storage: cannot write the progress to the browser's storage: " + error);
        } else {
          storage.writes++;
        }
        if (storage.again) {
          storage.again = false;
          storage.persist();
        }
      });
    },
    // True once every change asked for so far has been written.
    settled: function () {
      return !storage.busy && !storage.again;
    },
  };
  Module.trickletStorage = storage;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("tricklet-storage");
  FS.syncfs(true, function (error) {
    if (error) {
      storage.loadError = String(error);
      console.error("storage: cannot read the progress from the browser's storage: " + error);
    }
    removeRunDependency("tricklet-storage");
  });
  addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") storage.persist();
  });
  addEventListener("pagehide", function () {
    storage.persist();
  });
});
