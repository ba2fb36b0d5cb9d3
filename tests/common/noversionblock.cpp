// A program without a version block, for the reader's tests.
int main() {
    return 0;
}
