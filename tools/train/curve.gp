# Draws the learning curve that train writes with --curve:
#   gnuplot -e "csv='docs/learning-curve.csv'; png='docs/learning-curve.png'" tools/train/curve.gp
# The feature net's curve is against the strong level's greedy choice; name it with `against`:
#   gnuplot -e "csv='...'; png='...'; against=\"the strong level's greedy choice\"" tools/train/curve.gp
# and a narrower range of percentages: add "ylow=0.4; yhigh=0.7; ystep=0.05" to the -e.
if (!exists("against")) against = "the normal level"
set terminal pngcairo size 720,420 font "DejaVu Sans,10"
set output png
set datafile separator ","
set key bottom right
set grid
set xlabel "self-play games (thousands)"
set ylabel "games won against ".against
# A curve that stays near even reads better over a narrower range: ylow, yhigh and ystep.
if (!exists("ylow")) ylow = 0
if (!exists("yhigh")) yhigh = 1
if (!exists("ystep")) ystep = 0.1
set yrange [ylow:yhigh]
set ytics ()
do for [i = 0:int((yhigh - ylow) / ystep + 0.5)] {
    y = ylow + i * ystep
    set ytics add (sprintf("%.0f%%%%", 100 * y) y)
}
plot csv every ::1 using ($1/1000):3:4:5 with yerrorlines lw 2 pt 7 ps 0.6 lc rgb "#1f5fa8" \
        title "greedy choice by the net, 95% interval", \
     0.5 with lines dt 2 lc rgb "#888888" title "even"
