#pragma once
// What the current battle has come to, for the autoplay report: the result counter fills it
// as the battle goes, and marks it finished when its result routine has paid and ended.
namespace game {

struct BattleRecord {
    bool started = false;   // a battle scene with a result counter is running
    bool finished = false;  // the finishing result routine has run to its end
    bool playerDestroyed = false;
    bool draw = false;  // ended with both sides standing: nobody could hurt anybody
    int destroyed = 0;
    int damage = 0;
    int blocksShotDown = 0;
    int moneyPaid = 0;
    int levelAIBefore = 0;

    // "lost", "draw", "won" or "unfinished", as reports and replays store it.
    const char* Outcome() const;

    static BattleRecord& Current();
    // A new battle begins at the given derby level.
    static void Begin(int levelAI);
};

}  // namespace game
