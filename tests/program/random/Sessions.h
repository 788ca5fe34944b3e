// SPDX-License-Identifier: MIT
// Each modal window of the robustness run played in from inside its own loop.
#pragma once

#include "program/random/AboutSession.h"
#include "program/random/ConfirmSession.h"
#include "program/random/OptionsSession.h"
#include "program/random/SplashSession.h"

namespace robustness {

// A modal window that shows (splash, About box, Options dialog, end-of-match box) is played
// from inside its loop: a few of its own events, then its own way out, as a player would,
// unless the players closed it first. Only the end-of-match box opens above another: the About box.
class Sessions {
public:
    Sessions(Dice& dice, Record& record, Desktop& desktop, Tally& tally, SplashSession& splash, AboutSession& about,
        ConfirmSession& confirm, OptionsSession& options)
        : dice_(dice)
        , record_(record)
        , desktop_(desktop)
        , tally_(tally)
        , splash_(splash)
        , about_(about)
        , confirm_(confirm)
        , options_(options)
    {
    }

    // A modal window has been shown: it may open only above the windows that can hold it,
    // and it is played in from inside its loop.
    void Shown(QWidget* window);

private:
    void Session(QPointer<QWidget> window);

    // Ends a session that is still open by the window's own way out, as a player would.
    void Dismiss(QWidget* window, Kind kind);

    Dice& dice_;
    Record& record_;
    Desktop& desktop_;
    Tally& tally_;
    SplashSession& splash_;
    AboutSession& about_;
    ConfirmSession& confirm_;
    OptionsSession& options_;
    std::vector<QPointer<QWidget>> open_;
};

} // namespace robustness
