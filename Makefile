# The two set-up commands of the README, and a few conveniences.
.PHONY: run test bench format clean

run:
	./scripts/run.sh

test:
	./scripts/test.sh

bench:
	./scripts/bench.sh

format:
	./scripts/format.sh

clean:
	rm -rf build
