# `make package`: the Debian package of the release build, $(BUILD)/crewcall_<version>_<arch>.deb
# (programs, both voice packs, desktop entry, icon, manual pages; installed under /usr).
# `make test-package` builds it, installs it with apt-get, flies a short replay against the
# installed voice pack from an empty folder, and removes it again (root or sudo).
.PHONY: package test-package
TEST_STEPS += test-package
TEST_DEPS += package

package: build
	@scripts/install-deps.sh package
	cmake --build $(BUILD) --target voicepack voicepack-en manpages
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/crewcall_*.deb

test-package: package
	tools/package/test-installed.sh $(BUILD)
