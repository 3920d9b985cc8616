#pragma once

// A small character for the skeleton tests: a 20 x 20 red body on the root bone and a 10 x 4 green
// arm on a bone 20 units right of the root; "wave" turns the arm by 90 degrees over 0.5 s, "idle"
// lasts 1 s and moves the body up and back, "blink" hides the arm for its last half of 0.1 s.
namespace skeleton_test {

inline constexpr const char* kCharacter = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 20 } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" },
             { "name": "arm", "bone": "arm", "attachment": "arm" } ],
  "attachments": [ { "slot": "body", "name": "body", "width": 20, "height": 20, "color": "#FF0000" },
                   { "slot": "arm", "name": "arm", "x": 5, "width": 10, "height": 4, "color": "#00FF00" } ],
  "animations": [
    { "name": "wave", "bones": { "arm": { "rotate": [[0, 0], [0.5, 90]] } } },
    { "name": "idle", "duration": 1, "bones": { "root": { "translate": [[0, 0, 0], [0.5, 0, 10], [1, 0, 0]] } } },
    { "name": "blink", "duration": 0.1, "slots": { "arm": { "attachment": [[0, "arm"], [0.05, null]] } } }
  ] })";

}  // namespace skeleton_test
