#!/usr/bin/env python3
# Writes the character templates, their materials and their clips under content/ from the tables in
# scripts/characters/. Run it after changing a character's proportions, looks or motion, then check
# the pictures (docs/characters.md) and refresh the replays (docs/replays.md).
import os, runpy, sys

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'characters')
sys.path.insert(0, here)
# The runner first: it writes the shared white and eye materials the others use.
for name in ('runner', 'runner_clips', 'zombie', 'zombie_clips', 'woman', 'woman_clips', 'duel', 'duel_clips'):
    runpy.run_path(os.path.join(here, name + '.py'), run_name='__main__')
print('characters written under content/')
