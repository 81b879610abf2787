-- Documents found by their access key: a SPED import looks up every key of its file among the
-- company's stored entries and exits before it writes them (the key as read and as masked).

CREATE INDEX IX_OKA_EMP_TMOVSAI_CHAVENFE ON OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVENFE);
CREATE INDEX IX_OKA_EMP_TMOVENT_CHAVENFE ON OKA_EMP_TMOVENT (BDCODEMP, BDCHAVENFE);
