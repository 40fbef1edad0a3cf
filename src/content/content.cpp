// The game's authored content: object templates and scenes register themselves from the files beside this one.
