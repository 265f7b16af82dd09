# Draws the learning curve that train writes with --curve:
#   gnuplot -e "csv='docs/learning-curve.csv'; png='docs/learning-curve.png'" tools/train/curve.gp
# The feature net's curve is against the strong level's greedy choice; name it with `against`:
#   gnuplot -e "csv='...'; png='...'; against=\"the strong level's greedy choice\"" tools/train/curve.gp
if (!exists("against")) against = "the normal level"
set terminal pngcairo size 720,420 font "DejaVu Sans,10"
set output png
set datafile separator ","
set key bottom right
set grid
set xlabel "self-play games (thousands)"
set ylabel "games won against ".against
set yrange [0:1]
set ytics 0.1
set ytics ("0%%" 0, "10%%" 0.1, "20%%" 0.2, "30%%" 0.3, "40%%" 0.4, "50%%" 0.5, "60%%" 0.6, "70%%" 0.7, "80%%" 0.8, "90%%" 0.9, "100%%" 1)
plot csv every ::1 using ($1/1000):3:4:5 with yerrorlines lw 2 pt 7 ps 0.6 lc rgb "#1f5fa8" \
        title "greedy choice by the net, 95% interval", \
     0.5 with lines dt 2 lc rgb "#888888" title "even"
