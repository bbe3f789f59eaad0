#include "game/hints/HintCatalogue.h"

namespace tricklet {

// The English texts are the game's originals and stay exactly as written, quirks included:
// players and support threads quote them. The Japanese and Chinese say the same thing at the
// same level of spoiler, in the casual voice of the rest of the game, and break lines where
// the English does.
std::vector<HintData> makeHintCatalogue() {
    std::vector<HintData> list;
    list.reserve(59);

    // Stage 0: Let's go home
    list.emplace_back(0, 0, "使えるアイテムを探そう", "Find something that can be used.",
                      "找到的东西，都可以使用。");
    list.emplace_back(0, 1, "ロープをタップしよう", "Tap the rope.", "点击绳子。");
    list.emplace_back(0, 2, "ロープをロッカーに使ってみよう。(ドラッグ&ドロップで使えるよ)",
                      "Use the rope to the locker. (with drag-and-drop)",
                      "使用绳索更衣室。 （与拖动和放下）");

    // Stage 1: Make flowers bloom
    list.emplace_back(1, 0, "ホースは使わないでね", "Don't use the hose.", "不要用水管。");
    list.emplace_back(1, 1, "バケツを手に入れよう", "Get a bucket", "拿到一个水桶。");
    list.emplace_back(1, 2, "バケツを女の子に渡そう", "Give the bucket to the girl.",
                      "把水桶交给女孩。");

    // Stage 2: Let's Fish
    list.emplace_back(2, 0, "右の部屋では釣りをしないでね", "Don't fish in the room on the right.",
                      "不要在右边的房间钓鱼。");
    // The English counts three baits, but the pond gives up the fish at the second; these
    // two say "a few times", which stays true to both and leaves no one hunting a third.
    list.emplace_back(2, 1, "エサをどこかで何回か使ってみよう",
                      "Use the bait three times to somewhere.", "在某个地方多用几次鱼饵。");
    list.emplace_back(2, 2, "左の部屋でエサを何回か使おう",
                      "Use the bait three times in the room on the left.",
                      "在左边的房间多用几次鱼饵。");

    // Stage 3: Eat all (two hints only)
    list.emplace_back(3, 0, "犬にさわらないでね", "Don't touch the dog.", "不要碰狗。");
    list.emplace_back(3, 1, "犬を無視して食べ続けよう", "Keep ignoring the dog.", "继续忽略了狗。");

    // Stage 4: Knock down the pins
    list.emplace_back(4, 0, "女の子より力の強い人を探そう", "Find someone stronger than the girl.",
                      "找一个比女孩力气更大的人。");
    list.emplace_back(4, 1, "観客の中から誰かを探そう", "Find someone in the audience.",
                      "在观众里找一个人。");
    list.emplace_back(4, 2, "右の部屋の人ごみの中に先生がいるよ",
                      "You can find the teacher in the crowd in the room on the right.",
                      "右边房间的人群里可以找到老师。");

    // Stage 5: Get yelled!
    list.emplace_back(5, 0, "ロッカーを開ける方法を探そう", "Find the way to open the locker.",
                      "想办法打开储物柜。");
    list.emplace_back(5, 1, "カギは先生のポケットの中にあるよ",
                      "You can find the key inside the teacher's pocket.", "钥匙在老师的口袋里。");
    list.emplace_back(5, 2, "カギをロッカーに使ったあと、メガネにさわろう。それからドアを開けよう",
                      "Touch the glasses after using the key to the locker. Then open the door.",
                      "把钥匙用在储物柜上之后，点一下眼镜。然后打开门。");

    // Stage 6: Chop the wood (the "stump" of the English is the log the girl chops)
    list.emplace_back(6, 0, "おじいさんから丸太をもらわないでね",
                      "Don't get the stump from grandpa.", "不要拿爷爷给的木头。");
    list.emplace_back(6, 1, "いちばん左の部屋で、木を何回かタップしよう",
                      "Tap the tree few times in the leftmost room.", "在最左边的房间里点几下树。");
    list.emplace_back(6, 2, "丸太を5本、女の子に渡そう", "Give five stump to the girl.",
                      "把五根木头交给女孩。");

    // Stage 7: Correct answer
    list.emplace_back(7, 0, "1+1は2。答えは2だよ", "1 + 1 is 2. The answer is 2.",
                      "1+1等于2。答案就是2。");
    list.emplace_back(7, 1, "2のボタンを押す前に、何かをしよう",
                      "Do somthing before you press the button 2.", "按下按钮2之前，先做点什么。");
    list.emplace_back(7, 2, "2のボタンを押す前に、黒板のチョークをタップしよう",
                      "tap the chalk on the blackboard before you press the button 2.",
                      "按下按钮2之前，先点击黑板上的粉笔。");

    // Stage 8: Sleep well
    list.emplace_back(8, 0, "落とし穴をふさいで、ヒツジを助けよう",
                      "Cover the pitfall to save the sheep.", "把陷阱盖住，救救小羊。");
    list.emplace_back(8, 1, "落とし穴と同じ形のものを探そう",
                      "Find something with the same shape as pitfall.",
                      "找找和陷阱形状一样的东西。");
    list.emplace_back(8, 2, "月をタップしよう", "Tap the moon.", "点击月亮。");

    // Stage 9: Help cat
    list.emplace_back(9, 0, "どんどん高くジャンプし続けよう", "Keep jumping higher and higher.",
                      "一直跳，越跳越高。");
    list.emplace_back(9, 1, "右奥の草むらでスコップを手に入れて、どこかに使ってみよう",
                      "Get the shovel in the bushes right back and use it somewhere.",
                      "在右后方的草丛里拿到铲子，然后在某个地方用一下。");
    list.emplace_back(9, 2,
                      "地面の左上にスコップを使って、カサを手に入れよう。\n女の子にカサを渡そう",
                      "Use the shovel to the upper left side of the ground and get the "
                      "umbrella.\n Give it to the girl.",
                      "把铲子用在地面的左上方，拿到雨伞。\n把雨伞交给女孩。");

    // Stage 10: Let's go home 2
    list.emplace_back(10, 0, "バットの使い道を考えよう", "Let's find out how to use the bat.",
                      "想想球棒该怎么用吧。");
    list.emplace_back(10, 1, "浮き輪と青い服を女の子に使おう",
                      "Use the float and the blue clothes to the girl.",
                      "把游泳圈和蓝色衣服用在女孩身上。");
    list.emplace_back(10, 2, "青い服を着る前に、バットをドアに使おう",
                      "Use the bat to the door before you wear the blue clothes.",
                      "穿上蓝色衣服之前，先把球棒用在门上。");

    // Stage 11: Dress up
    list.emplace_back(11, 0, "ロープで男の子をしばろう", "Tie the boy up with the rope.",
                      "用绳子把男孩绑起来。");
    list.emplace_back(11, 1, "美容師さんをタップして、ハサミを手に入れよう",
                      "Tap the hairdresser and get the scissors.", "点击理发师，拿到剪刀。");
    list.emplace_back(11, 2, "ハサミをドライヤーに使おう", "Use the scissors to the dryer.",
                      "把剪刀用在吹风机上。");

    // Stage 12: 100m run
    list.emplace_back(12, 0, "アイテムはすべてジャンプボタンにしか使えないよ。\n正解は1つだけだよ",
                      "All items can be used only to the jump button. \n Only one item is correct.",
                      "所有的项目可以只用于跳跃键。\n只能有一个选项是正确的。");
    list.emplace_back(12, 1, "何かでジャンプボタンを固定しよう",
                      "Fix the jump button with something.", "用什么东西把跳跃键固定住。");
    list.emplace_back(12, 2, "接着剤をジャンプボタンに使おう", "Use the glue to the jump button.",
                      "把胶水用在跳跃键上。");

    // Stage 13: Get stuffed animal
    list.emplace_back(13, 0,
                      "コインを拾って女の子に渡そう。\n機械をタップすると、ぬいぐるみが動くよ",
                      "Picking up the coin and give it to the girl. \n Tap the machine and the "
                      "stuffed animal will move.",
                      "捡起硬币交给女孩。\n点击机器，毛绒玩具就会移动。");
    list.emplace_back(13, 1, "あるぬいぐるみが真ん中に来たときに、コインを女の子に渡そう",
                      "Give the coin to the girl when some stuffed animal is in the middle.",
                      "当某个毛绒玩具在正中间时，把硬币交给女孩。");
    list.emplace_back(13, 2, "ライオンが真ん中に来たときに、コインを女の子に渡そう",
                      "Give the coin to girl when lion is in the middle.",
                      "狮子在正中间时，把硬币交给女孩。");

    // Stage 14: Get back
    list.emplace_back(14, 0, "何かの中にかくれないでね", "Don't hide inside something.",
                      "不要躲进东西里面。");
    list.emplace_back(14, 1, "男の子から見えない場所を探そう",
                      "Find a place where the boy can not see.", "找一个男孩看不到的地方。");
    list.emplace_back(14, 2, "ロッカーの左側のすき間をタップしよう",
                      "Tap the space on the left side of the locker.", "点击储物柜左边的空隙。");

    // Stage 15: Knock down the pins 2
    list.emplace_back(15, 0, "ボウリングの球を全部取って、爆弾を見つけよう",
                      "Get all bowling ball and find the bomb.", "拿走所有保龄球，找到炸弹。");
    list.emplace_back(15, 1, "爆弾の導火線になるものを探そう",
                      "Find what will be the fuse for the bomb", "找找什么东西能当炸弹的引线。");
    list.emplace_back(15, 2,
                      "爆弾を女の子に渡そう。火をつける前に、女の子のくつからくつひもを取って"
                      "爆弾に使おう",
                      "Give the bomb to the girl. Before you lit the bomb, get the shoe laces "
                      "from the girl's shoes and use it to the bomb.",
                      "把炸弹交给女孩。点燃炸弹之前，先从女孩的鞋上取下鞋带，用在炸弹上。");

    // Stage 16: Give chocolate
    list.emplace_back(16, 0, "スマホを持った男の子は虫が苦手だよ",
                      "The boy with a smartphone don't like bugs.", "拿着手机的男孩怕虫子。");
    list.emplace_back(16, 1, "何かをした後、10秒待とう。何かが起こるよ",
                      "Wait 10 seconds after you've done something. Something happens.",
                      "等待10秒钟，你已经做了一些之后。有事情发生。");
    list.emplace_back(16, 2, "窓を開けてから10秒待とう。虫をつかまえて、スマホの男の子に使おう",
                      "Wait 10 seconds after you open the window. get the bug and use it to the "
                      "boy with smartphone.",
                      "打开窗户后等10秒。抓住虫子，用在拿手机的男孩身上。");

    // Stage 17: Find the difference
    list.emplace_back(17, 0, "下の男の子をタップして、立っている間にボールを取ろう",
                      "Tap the boy below, get the ball while he is standing.",
                      "点击下面的男孩，趁他站着的时候拿到球。");
    list.emplace_back(17, 1, "下の男の子にボールを投げよう", "Throw the ball to the boy below.",
                      "把球扔向下面的男孩。");
    list.emplace_back(17, 2, "下の男の子にボールを投げたあと、上の男の子をタップしよう",
                      "After throwing the ball to the boy below, tap the boy above.",
                      "把球扔向下面的男孩之后，点击上面的男孩。");

    // Stage 18: Knit a sweater
    list.emplace_back(18, 0, "白い毛糸玉をタップする前に、何かアイテムを使おう",
                      "Use some item before tapping the white yarn ball",
                      "点击白色毛线球之前，先用一下某个道具。");
    list.emplace_back(18, 1, "コーヒーは飲まないでね", "Don't drink the coffee.", "不要喝咖啡。");
    list.emplace_back(18, 2, "コーヒーを白い毛糸玉に使おう",
                      "Use the coffee to the white yarn ball.", "把咖啡用在白色毛线球上。");

    // Stage 19: Get stuffed animal 2
    list.emplace_back(19, 0, "男の子をどかせるアイテムを探そう",
                      "Find the item that can force the boy out.", "找到能把男孩赶走的道具。");
    list.emplace_back(19, 1, "後ろの男の人をタップしよう。でもコインはあげないでね",
                      "Tap the man behind. But don't give him a coin.",
                      "点击后面的男人。但是不要给他硬币。");
    list.emplace_back(19, 2,
                      "男の人が立っていた場所をタップして、消火器を手に入れよう。\n女の子に渡そう",
                      "Tap the place the man was standing and get the fire extinguisher.\n Give "
                      "it to the girl",
                      "点击那个男人刚才站的地方，拿到灭火器。\n把它交给女孩。");

    return list;
}

}  // namespace tricklet
