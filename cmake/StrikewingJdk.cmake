# The JDK the JNI host compiles against and its tests run on: Debian's OpenJDK 17
# (tools/deps.sh installs it), unless JAVA_HOME names another. Debian ships no
# default-java link with the JDK alone, so the search is pointed at its folder.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(GLOB debian_jdks LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
    if(debian_jdks)
        list(GET debian_jdks 0 JAVA_HOME)
    endif()
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
