/*
 * Runs a series of test sends behind one START/STOP button: the worker thread only keeps the pace,
 * and the sending is done in the widget's thread, once per tick. A start copies the spin box
 * values to the worker, clears its stop request and starts it; ticks and the thread's end come
 * back as queued signals. The running flag decides whether a tick still counts, and updateRunState
 * sets the controls from it.
 */
#include "testwidget.h"
#include "ui_testwidget.h"

#include "qmessageboxmultilang.h"
#include "workerthread.h"

#include <QCloseEvent>
#include <QDebug>

testWidget::testWidget(QWidget *parent) : QWidget(parent), ui(new Ui::testWidget), worker(new WorkerThread)
{
    ui->setupUi(this);
    // Emitted from run() on the worker's own thread, so this automatic connection queues the tick;
    // some can still arrive after a stop.
    connect(worker, &WorkerThread::doThreadThings, this, &testWidget::onDoThreadThings);
    connect(worker, &QThread::finished, this, &testWidget::onWorkerFinished);
    setMessageKind(true);
}

testWidget::~testWidget()
{
    // the thread must not outlive its object
    worker->requestStop();
    // The stop request before it cuts the current pause short, so the wait does not last a whole
    // interval.
    worker->wait();
    delete worker;
    delete ui;
}

QString testWidget::testMessageText(int cnt, int maxCnt, const QDateTime &now)
{
    return now.toString(QStringLiteral("dd-MM-yyyy    hh:mm:ss.zzz    ")) + QStringLiteral("msg:  ") +
           QString::number(cnt) + QStringLiteral(" / ") + QString::number(maxCnt);
}

void testWidget::setMessageKind(bool chat)
{
    if (running)
        return;
    chatKind = chat;
    ui->label_lastFile->setVisible(chat);
    ui->checkBox_lastFile->setVisible(chat);
    ui->label_head->setText(chat ? tr("Sending test chat message") : tr("Sending test SMS message"));
}

void testWidget::on_pushButton_start_released()
{
    // the stopped run has ended only once its end reached this thread and gave the button back:
    // a release on its way before that is refused, even if the thread has just finished
    if (!running && (worker->isRunning() || !ui->pushButton_start->isEnabled())) {
        qDebug() << "testWidget::on_pushButton_start_released" << "the stopped run has not ended yet";
        return;
    }
    running = !running;
    if (!running) {
        stopRun();
        return;
    }
    // Kept apart from the spin box, which counts down with the ticks: a run of 5 sends cnt 4, 3,
    // 2, 1, 0, each with maxCount 5.
    maxCount = ui->spinBox_count->value();
    worker->intervalMs = ui->spinBox_time->value();
    worker->count = ui->spinBox_count->value();
    // stopRun and onWorkerFinished leave the request set, and with it run() would end before its
    // first tick.
    worker->clearStopRequest();
    updateRunState();
    worker->start(QThread::InheritPriority);
}

void testWidget::stopRun()
{
    running = false;
    worker->requestStop();
    updateRunState();
}

void testWidget::updateRunState()
{
    if (running) {
        qDebug() << "testWidget::updateRunState" << "START TEST" << (chatKind ? "MESSAGE" : "SMS") << "every"
                 << ui->spinBox_time->value() << "ms, count" << ui->spinBox_count->value();
        ui->pushButton_start->setText(tr("STOP"));
    } else {
        ui->pushButton_start->setText(tr("START"));
    }
    ui->spinBox_time->setEnabled(!running);
    ui->spinBox_count->setEnabled(!running);
    ui->checkBox_lastFile->setEnabled(!running);
    // a stopped run's thread may still be ending: START waits for it
    ui->pushButton_start->setEnabled(running || !worker->isRunning());
}

void testWidget::onDoThreadThings(int cnt)
{
    if (!running)
        return; // a tick of a stopped run
    ui->spinBox_count->setValue(cnt);
    const QString extModifier = ui->checkBox_multipleNumbers->isChecked() ? QString::number(cnt) : QString();
    const int result = emit testMessageSend(cnt, maxCount, ui->checkBox_lastFile->isChecked(), extModifier);
    if (result == NoFileToResend) {
        // Stopped before the box opens, so that ticks arriving while it is shown are dropped.
        stopRun();
        QMessageBoxMultiLang::information(this, tr("Information"), tr("First send file by hand to reuse it for test."),
                                          QMessageBox::Ok, QMessageBox::Ok);
    } else if (result == NoConnection) {
        stopRun();
        QMessageBoxMultiLang::information(this, tr("Information"), tr("No connection with PBX."), QMessageBox::Ok,
                                          QMessageBox::Ok);
    }
}

// Reached after a stop and also when the count has run out; in that case running is still true
// until here.
void testWidget::onWorkerFinished()
{
    running = false;
    worker->requestStop();
    updateRunState();
}

void testWidget::closeEvent(QCloseEvent *event)
{
    if (!running) {
        QWidget::closeEvent(event);
        return;
    }
    const auto answer = QMessageBoxMultiLang::information(this, tr("Information"),
                                                          tr("Do you really want to STOP testing?"),
                                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes) {
        // If the run ended while the question was open, this only sets the same state again.
        stopRun();
        QWidget::closeEvent(event);
        return;
    }
    qDebug() << "testWidget::closeEvent" << "the test goes on";
    event->ignore();
}
