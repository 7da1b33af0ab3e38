# Thin front door: every target installs missing Debian packages first, then drives CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DATA ?= $(CURDIR)/build/play-data

.PHONY: deps play test check bench content fuzz killtest clean sounds

deps:
	@scripts/install-deps

# The window where a display is available; otherwise headless runs that write screenshots: the splash,
# the pause panel, every level start and end of an autoplay, the main menu and its rating prompt.
play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS) --target zefa
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/release/app/zefa --data-dir "$(DATA)"; \
	else \
	  echo "no display: playing headless with screenshots (data in $(DATA))"; \
	  rm -rf build/screenshots; \
	  build/release/app/zefa --headless --frames 90 --screenshot build/screenshots/splash.png --at 60 \
	    --data-dir "$(DATA)" >/dev/null && \
	  build/release/app/zefa --headless --replay content/replays/Lv1-pause.replay \
	    --screenshot build/screenshots/pause-panel.png --at 110 --data-dir "$(DATA)" >/dev/null && \
	  build/release/app/zefa --headless --autoplay --screenshots build/screenshots --data-dir "$(DATA)" \
	    --log build/play.log && \
	  rm -rf "$(DATA)-menu" && \
	  build/release/app/zefa --headless --replay content/replays/Menu.replay \
	    --screenshot build/screenshots/menu.png --at 60 --data-dir "$(DATA)-menu" >/dev/null && \
	  rm -rf "$(DATA)-menu" && \
	  build/release/app/zefa --headless --replay content/replays/Menu-rate.replay \
	    --screenshot build/screenshots/rating-panel.png --at 95 --data-dir "$(DATA)-menu" >/dev/null && \
	  rm -rf "$(DATA)-chars" && \
	  build/release/app/zefa --headless --replay content/replays/CharacterShowcase.replay \
	    --screenshot build/screenshots/characters.png --at 45 --size 1080x1920 --data-dir "$(DATA)-chars" \
	    >/dev/null || exit 1; \
	  n=1; for at in 129 134 144 172; do \
	    rm -rf "$(DATA)-fall"; \
	    build/release/app/zefa --headless --replay content/replays/Lv1-lose.replay \
	      --screenshot build/screenshots/lv1-lose-fall-$$n.png --at $$at --data-dir "$(DATA)-fall" >/dev/null || exit 1; \
	    n=$$((n + 1)); \
	  done; \
	  echo "screenshots in $(CURDIR)/build/screenshots: splash.png, pause-panel.png, level-N-start.png (a level"; \
	  echo "in play with the HUD), level-N-end-succeeded.png, level-N-end-failed.png, menu.png (the main menu"; \
	  echo "of a first start, whose record its replays were recorded on), rating-panel.png (its RATE US prompt),"; \
	  echo "lv1-lose-fall-1..4.png (the runner's ragdoll thrown against the cube of level 1) and characters.png"; \
	  echo "(the runner, a zombie, the big woman and the duel opponent)   debug log: build/play.log"; \
	fi

# Every synthesized sound of the content (the tunes and the effects) as WAV files in build/sounds, to
# listen to what ships.
sounds: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS) --target zefa
	build/release/app/zefa render-audio build/sounds

# The suite, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j$(JOBS)
	ctest --preset test -j$(JOBS)

check: test

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j$(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b" --benchmark_min_time=0.2; done

# Every libFuzzer target for FUZZ_TIME seconds each (clang 14; corpora and crashes in build/fuzz).
FUZZ_TIME ?= 120
fuzz: deps
	FUZZ_TIME=$(FUZZ_TIME) FUZZ_JOBS=$(JOBS) scripts/fuzz

# SIGKILLs at random moments of autoplays (KILLS of them, default 1000): every reopen must hold a whole
# record and keep every level the run completed. The suite runs a short version of the same test.
KILLS ?= 1000
killtest: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j$(JOBS) --target zefa zefa_tests
	ZEFA_KILLS=$(KILLS) build/debug/tests/zefa_tests --gtest_filter='KillDuringAutoplay.*'

content: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j$(JOBS) --target zefa
	build/debug/app/zefa check-content

clean:
	rm -rf build
