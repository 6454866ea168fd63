#pragma once
// Where the first loads of songs and pictures report how far they are: the splash window's
// progress bar. The loaders set the maximum to the number of files, the value as they go,
// and both back to 0 at the end.

class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setValue(int value) = 0;
};
