# The Windows tests in `make test`: the cross build of the test program and the two Windows
# programs, run under Wine headless (tools/windows/test.sh installs nothing; this step does).
WIN_TEST_BUILD ?= $(WIN_BUILD)
TEST_STEPS += test-windows
TEST_DEPS += windows

.PHONY: test-windows windows-picture
test-windows:
	@scripts/install-deps.sh windows
	tools/windows/test.sh $(WIN_TEST_BUILD)

# The Windows window's pictures in docs/, at 100 % and 150 %, and its list of what was said,
# drawn by the Windows tests.
windows-picture:
	@scripts/install-deps.sh windows
	WINDOW_PICTURE=$(CURDIR)/docs/window-windows.png WINDOW_PICTURE_150=$(CURDIR)/docs/window-windows-150.png \
	  SAID_PICTURE=$(CURDIR)/docs/said-list-windows.png \
	  tools/windows/test.sh $(WIN_TEST_BUILD) --gtest_filter='*WindowLayoutTest.*:Win32StatusTest.PictureOfTheList'
