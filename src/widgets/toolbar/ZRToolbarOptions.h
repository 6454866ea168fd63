#pragma once
// The bar's margins.

class ZRToolbarOptions {
public:
    int OffsetFromSides = 13; // empty space at each end; the first item starts here
    int ItemsLeftMargin = 0;  // extra space a button adds on its left
    int ItemsRightMargin = 0; // extra space a button adds on its right
};
