#pragma once

// A card over the window that can keep part of its content in a scroll of its own, so that its actions stay in
// view when the window gives it less height than it wants. The overlay tells it the height it has.
class FittingCard
{
public:
    virtual ~FittingCard() = default;
    virtual void fitHeight(int room) = 0;
};
