/*
 * Holds the About box template as constant data: four controls plus the dialog's caption and size,
 * all in dialog units, handed out by AboutBoxTemplate.
 */
#include "about_template.h"

#include "res/version.h"

namespace {

constexpr DialogControlResource kControls[] = {
    {DialogControlKind::Icon, -1, nullptr, 11, 13, 20, 20},
    {DialogControlKind::Text, -1, "Quorvel Test  Ver " QUORVEL_VERSION_TEXT, 40, 10, 127, 8},
    {DialogControlKind::Text, -1, "https://quorvel.example.org", 40, 25, 127, 8},
    {DialogControlKind::DefaultButton, 1, "OK", 178, 7, 50, 16},
};

constexpr DialogResource kAboutBox = {"About Quorvel Test", 235, 55, kControls};

}  // namespace

const DialogResource& AboutBoxTemplate() { return kAboutBox; }
