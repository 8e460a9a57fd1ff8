// nt_rtspserver: a small RTSP server on loopback for the video tests and benchmarks.
//
// nt_rtspserver [--port N] [--size WxH] [--fps N] [--clip FILE] [--auth USER:PASSWORD]
//
// Serves, over RTP interleaved in the RTSP TCP connection only:
// /pattern         moving colour bars (MJPEG)
// /cam1 .. /cam4   a white ball moving over a red, green, blue or yellow ground (MJPEG)
// /clip            the H.264 clip of --clip (an MP4 file), once, then the stream ends
// Port 0 (the default) takes a free one. When ready it prints
// "nt_rtspserver: listening on 127.0.0.1:PORT" on its own line. SIGTERM ends it; SIGSTOP
// freezes it as a hung camera would.
// With --auth every stream asks for that user name and password (Basic), as a camera with a
// password does, and each DESCRIBE that carries credentials (a login) prints
// "nt_rtspserver: login" on its own line, so a test can count the logins a client tries.

#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static gboolean onSigterm(gpointer loop)
{
    g_main_loop_quit((GMainLoop *)loop);
    return G_SOURCE_REMOVE;
}

static gboolean s_withAuth = FALSE;

static GstRTSPStatusCode onDescribe(GstRTSPClient *, GstRTSPContext *ctx, gpointer)
{
    gchar *credentials = NULL;
    if (ctx->request && gst_rtsp_message_get_header(ctx->request, GST_RTSP_HDR_AUTHORIZATION, &credentials, 0) ==
                            GST_RTSP_OK) {
        printf("nt_rtspserver: login\n");
        fflush(stdout);
    }
    return GST_RTSP_STS_OK;
}

static void onClient(GstRTSPServer *, GstRTSPClient *client, gpointer)
{
    g_signal_connect(client, "pre-describe-request", G_CALLBACK(onDescribe), NULL);
}

static void mount(GstRTSPMountPoints *mounts, const char *path, const char *launch)
{
    GstRTSPMediaFactory *factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, launch);
    if (s_withAuth)
        gst_rtsp_media_factory_add_role(factory, "viewer", GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN, TRUE,
                                        GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE, NULL);
    gst_rtsp_media_factory_set_protocols(factory, GST_RTSP_LOWER_TRANS_TCP);
    // every client gets its own pipeline: a stopped client never stalls another
    gst_rtsp_media_factory_set_shared(factory, FALSE);
    gst_rtsp_mount_points_add_factory(mounts, path, factory);
}

int main(int argc, char *argv[])
{
    const char *port = "0";
    int width = 640, height = 480, fps = 15;
    const char *clip = NULL;
    const char *auth = NULL;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--port") && i + 1 < argc)
            port = argv[++i];
        else if (!strcmp(argv[i], "--size") && i + 1 < argc && sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else if (!strcmp(argv[i], "--fps") && i + 1 < argc)
            fps = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--clip") && i + 1 < argc)
            clip = argv[++i];
        else if (!strcmp(argv[i], "--auth") && i + 1 < argc && strchr(argv[i + 1], ':'))
            auth = argv[++i];
        else {
            fprintf(stderr, "usage: %s [--port N] [--size WxH] [--fps N] [--clip FILE] [--auth USER:PASSWORD]\n",
                    argv[0]);
            return 2;
        }
    }
    gst_init(NULL, NULL);

    GMainLoop *loop = g_main_loop_new(NULL, FALSE);
    GstRTSPServer *server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, "127.0.0.1");
    gst_rtsp_server_set_service(server, port);
    GstRTSPMountPoints *mounts = gst_rtsp_server_get_mount_points(server);
    g_signal_connect(server, "client-connected", G_CALLBACK(onClient), NULL);
    if (auth) {
        s_withAuth = TRUE;
        gchar *user = g_strndup(auth, strchr(auth, ':') - auth);
        gchar *basic = gst_rtsp_auth_make_basic(user, strchr(auth, ':') + 1);
        GstRTSPAuth *rtspAuth = gst_rtsp_auth_new();
        GstRTSPToken *token =
            gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, "viewer", NULL);
        gst_rtsp_auth_add_basic(rtspAuth, basic, token);
        gst_rtsp_token_unref(token);
        gst_rtsp_server_set_auth(server, rtspAuth);
        g_object_unref(rtspAuth);
        g_free(basic);
        g_free(user);
    }

    char caps[128];
    snprintf(caps, sizeof caps, "video/x-raw,format=I420,width=%d,height=%d,framerate=%d/1", width, height, fps);
    char launch[1024];
    snprintf(launch, sizeof launch,
             "( videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! %s ! jpegenc quality=70 ! "
             "rtpjpegpay name=pay0 pt=26 )",
             caps);
    mount(mounts, "/pattern", launch);
    static const char *const grounds[4] = {"0xffe53935", "0xff43a047", "0xff1e88e5", "0xfffdd835"};
    for (int i = 0; i < 4; ++i) {
        char path[16];
        snprintf(path, sizeof path, "/cam%d", i + 1);
        snprintf(launch, sizeof launch,
                 "( videotestsrc is-live=true pattern=ball background-color=%s foreground-color=0xffffffff ! "
                 "%s ! jpegenc quality=70 ! rtpjpegpay name=pay0 pt=26 )",
                 grounds[i], caps);
        mount(mounts, path, launch);
    }
    if (clip) {
        gchar *quoted = g_strescape(clip, NULL);
        snprintf(launch, sizeof launch,
                 "( filesrc location=\"%s\" ! qtdemux ! rtph264pay name=pay0 pt=96 config-interval=-1 )", quoted);
        g_free(quoted);
        mount(mounts, "/clip", launch);
    }
    g_object_unref(mounts);

    if (gst_rtsp_server_attach(server, NULL) == 0) {
        fprintf(stderr, "nt_rtspserver: cannot listen on 127.0.0.1:%s\n", port);
        return 1;
    }
    g_unix_signal_add(SIGTERM, onSigterm, loop);
    g_unix_signal_add(SIGINT, onSigterm, loop);
    printf("nt_rtspserver: listening on 127.0.0.1:%d\n", gst_rtsp_server_get_bound_port(server));
    fflush(stdout);
    g_main_loop_run(loop);

    g_object_unref(server);
    g_main_loop_unref(loop);
    return 0;
}
