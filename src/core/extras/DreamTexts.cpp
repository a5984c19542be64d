#include "core/extras/DreamTexts.hpp"

#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

std::string g(const char* utf8) {
    return utf8ToGbk(utf8).value_or(std::string());
}

DreamTexts build() {
    DreamTexts t;
    t.caption = g("美梦成真");

    t.closeButton = {g("关闭(&C)"), g("关闭“美梦成真”窗口")};
    t.helpButton = {g("说明(&H)"), g("看看这个游戏的说明")};
    t.startButton = {g("开始(&S)"), g("开始游戏")};
    t.nextButton = {g("下一步(&N)"), g("填好了，进入下一步")};
    t.againButton = {g("再玩一次(&A)"), g("回到开头，再玩一次")};
    t.restartButton = {g("开始(&S)"), g("重新开始游戏")};

    t.introduction = {
        g("欢迎来到“美梦成真”！"),
        g("这是一个让你轻松一下的小游戏，写完作文后不妨来玩一玩。"),
        g("先写下你的名字和一个心愿，再按提示分四步填一填，最后会得到一个写给你的小故事。"),
        g("每填好一步，就按“下一步”；想了解游戏，可以按“说明”。"),
        g("你输入的内容不会被保存，关上窗口就全部清除了。"),
        g("心愿要靠自己一点一滴地努力去实现。准备好了，就按“开始”吧！"),
    };

    t.nameCaption = g("我的名字：");
    t.wishCaption = g("我的心愿：");
    t.pupilCaption = g("我是：");
    t.pupilKinds = {g("小学生"), g("中学生")};

    t.fieldLabels = {g("一、"), g("二、"), g("三、"), g("四、"), g("五、"),  g("六、"),
                     g("七、"), g("八、"), g("九、"), g("十、"), g("十一、")};
    const std::string number = g("在这里输入您最喜欢的数字");
    const std::string admired = g("在这里输入一位您敬佩的人的名字");
    const std::string friendName = g("在这里输入亲戚或朋友的名字");
    const std::string song = g("在这里输入您最喜欢的四首歌的名字");
    t.fieldHints = {number,  number, admired, friendName, friendName, friendName,
                    admired, song,   song,    song,       song};

    t.instructions = {
        g("第一步：在“一”和“二”里各填一个你最喜欢的数字。"),
        g("第二步：在“三”和“七”里各填一位你敬佩的人的名字，比如一位老师、一位同学或书中的英雄。"),
        g("第三步：在“四”、“五”、“六”里各填一位亲戚或朋友的名字。"),
        g("第四步：在“八”、“九”、“十”、“十一”里各填一首你最喜欢的歌的名字。"),
    };
    t.missingName = g("请先写下你的名字。");
    t.missingWish = g("请写下你的一个心愿。");
    t.missingNumbers = g("请在“一”和“二”里都填上你最喜欢的数字。");
    t.messageCaption = g("美梦成真");

    t.phrases = {
        g("，这是写给你的一个小故事："),
        g("是你学习的好榜样。"),
        g("身上也有许多值得你学习的地方。"),
        g("愿意陪你一起想办法、解决难题。"),
        g("会认真听你说说心里话。"),
        g("会为你的每一点进步感到高兴。"),
        g("这首歌，最适合送给"),
        g("这首歌，适合在你努力学习的时候轻轻哼唱。"),
        g("这首歌，留到你的心愿实现的那一天，唱给大家听。"),
    };
    t.sentenceEnd = g("。");
    t.wishPhrase = {g("这首歌，留到你的心愿“"), g("”实现的那一天，唱给大家听。")};
    t.helpParagraphs = {
        g("“美梦成真”是一个让你开心一下的小游戏，故事是用你填写的内容拼出来的。"),
        g("你输入的名字和内容不会被保存，关上窗口就全部清除了。"),
        g("心愿不会自己实现：只要一点一滴地努力，你的梦想就会离你越来越近！"),
    };
    t.helpCaption = g("游戏说明");
    return t;
}

} // namespace

const DreamTexts& dreamTexts() {
    static const DreamTexts texts = build();
    return texts;
}

} // namespace pelora
