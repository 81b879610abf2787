#pragma once
// The register tables of the Paraná ADRC-ST, one set of rows per company and reference month: the
// products (1000, the root of the register tree, with its ten children in a fixed order), the
// product totals (1100 to 1500), the document lines of each register pair (1110_1120 to 1510_1520),
// the summary of nine fields and the problems of the computation. The assessment procedure writes
// them; the assessment manager and the conference report read them.

#include <string>

#include "export/st_reimbursement/uOKA_EMP_TDRCST_PADRAODBMgr.h"

namespace escrita {

// ---- product totals ------------------------------------------------------------------------------
#define ADRCST_TABELA_BASE(Nome)                                                                     \
  class TOKA_EMP_TADRCST_##Nome : public TOKA_EMP_TDRCST_PADRAOMGR {                                 \
    KVT_CLASS(TOKA_EMP_TADRCST_##Nome, TOKA_EMP_TDRCST_PADRAOMGR)                                    \
                                                                                                    \
  public:                                                                                           \
    KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCST_PADRAOMGR)                                                 \
    KVT_COLUNA_INTEGER(CODEMP)                                                                      \
    KVT_COLUNA_INTEGER(REFERENCIA)                                                                  \
    KVT_COLUNA_INTEGER(CODPROD)

#define ADRCST_MGR(Nome)                                                                             \
  class TOKA_EMP_TADRCST_##Nome##MGR : public TOKA_EMP_TADRCST_##Nome {                              \
    KVT_CLASS(TOKA_EMP_TADRCST_##Nome##MGR, TOKA_EMP_TADRCST_##Nome)                                 \
                                                                                                    \
  public:                                                                                           \
    KVT_CONSTRUTOR_TABELA(TOKA_EMP_TADRCST_##Nome)                                                   \
    static TOKA_EMP_TADRCST_##Nome##MGR* CreateMgr(TComponent* prOwner, bool prCad);                  \
    static TOKA_EMP_TADRCST_##Nome##MGR* CreateMgrFirst0(TComponent* prOwner);

ADRCST_TABELA_BASE(1100)
  KVT_COLUNA_INTEGER(QTDTOTALITEM)
  KVT_COLUNA_CURRENCY(MENORVLRUNIITEM)
  KVT_COLUNA_CURRENCY(VLRUNITMEDOICMSST)
  KVT_COLUNA_CURRENCY(VLRTTICMSSUPENT)
  KVT_COLUNA_CURRENCY(VLRUNITMEDIOITEMSUPENT)
};
ADRCST_MGR(1100)
};

ADRCST_TABELA_BASE(1200)
  KVT_COLUNA_INTEGER(QTDTOTALSAI)
  KVT_COLUNA_CURRENCY(TTVLRICMSEFETIVO)
  KVT_COLUNA_CURRENCY(VLRCONFICMSENT)
  KVT_COLUNA_CURRENCY(VLRICMSRECUPERAR)
  KVT_COLUNA_CURRENCY(VLRICMSCOMPLEMENTAR)
  KVT_COLUNA_CURRENCY(VLRICMSSTRECUPERAR)
  KVT_COLUNA_CURRENCY(VLRICMSSTCOMPLEMENTAR)
  KVT_COLUNA_CURRENCY(VLRFCPRECUPER)
  KVT_COLUNA_CURRENCY(VLRFCPCOMPLEMENTAR)
};
ADRCST_MGR(1200)
};

ADRCST_TABELA_BASE(1300)
  KVT_COLUNA_INTEGER(QTDTOTALSAI)
  KVT_COLUNA_CURRENCY(TTVLRICMSEFETIVO)
  KVT_COLUNA_CURRENCY(VLRCONFICMSENT)
  KVT_COLUNA_CURRENCY(VLRICMSRECUPERAR)
  KVT_COLUNA_CURRENCY(VLRICMSSTRECUPERAR)
  KVT_COLUNA_CURRENCY(VLRFCPRECUPER)
};
ADRCST_MGR(1300)
};

ADRCST_TABELA_BASE(1400)
  KVT_COLUNA_INTEGER(QTDTOTALSAI)
  KVT_COLUNA_CURRENCY(TTVLRICMSEFETIVO)
  KVT_COLUNA_CURRENCY(VLRCONFICMSSAI)
  KVT_COLUNA_CURRENCY(VLRICMSRECUPERAR)
};
ADRCST_MGR(1400)
};

ADRCST_TABELA_BASE(1500)
  KVT_COLUNA_INTEGER(QTDTOTALSAI)
  KVT_COLUNA_CURRENCY(VLRICMSRECUPERAR)
  KVT_COLUNA_CURRENCY(VLRICMSSTRECUPERAR)
};
ADRCST_MGR(1500)
};

// ---- document lines ------------------------------------------------------------------------------
// The columns every document table has, up to the unit value.
#define ADRCST_DOCUMENTO_INICIO                                                                      \
  KVT_COLUNA_INTEGER(CHAVE)                                                                         \
  KVT_COLUNA_INTEGER(ORDEM)                                                                         \
  KVT_COLUNA_INTEGER(ORDEMPROD)                                                                     \
  KVT_COLUNA_DATA(DATAEMISSAO)

#define ADRCST_DOCUMENTO_MEIO                                                                        \
  KVT_COLUNA_INTEGER(CSTICMS)                                                                       \
  KVT_COLUNA_INTEGER(NUMDOC)                                                                        \
  KVT_COLUNA_STRING(CNPJEMITENTE)                                                                   \
  KVT_COLUNA_STRING(UFEMITENTE)                                                                     \
  KVT_COLUNA_STRING(CNPJCPFDESTIN)                                                                  \
  KVT_COLUNA_STRING(UFDESTIN)                                                                       \
  KVT_COLUNA_INTEGER(CODNAT)                                                                        \
  KVT_COLUNA_STRING(UNIDMED)                                                                        \
  KVT_COLUNA_INTEGER(QTDITEM)                                                                       \
  KVT_COLUNA_CURRENCY(VLRUNIT)

// The query of a document table: every column and the CST's text as BDDESCICMS.
#define ADRCST_DOCUMENTO_CONSULTA std::string GetCommandTextApuracao(const std::string& prWhere) override;

ADRCST_TABELA_BASE(1110_1120)
  ADRCST_DOCUMENTO_INICIO
  KVT_COLUNA_INTEGER(RESPRETICMSST)
  ADRCST_DOCUMENTO_MEIO
  KVT_COLUNA_CURRENCY(BCICMSST)
  KVT_COLUNA_CURRENCY(VLRICMSTTSUPENT)
  KVT_COLUNA_STRING(CHAVENFEREFC113)
  KVT_COLUNA_INTEGER(NUMITEMREFC113)
  KVT_COLUNA_INTEGER(CODINCONSISTENCIA)
  KVT_COLUNA_INTEGER(TIPONFE)
};
ADRCST_MGR(1110_1120)
  ADRCST_DOCUMENTO_CONSULTA
};

ADRCST_TABELA_BASE(1210_1220)
  ADRCST_DOCUMENTO_INICIO
  ADRCST_DOCUMENTO_MEIO
  KVT_COLUNA_CURRENCY(VLRICMSEFETIVO)
  KVT_COLUNA_STRING(CHAVENFEREFC113)
  KVT_COLUNA_INTEGER(NUMITEMREFC113)
  KVT_COLUNA_INTEGER(TIPONFE)
};
ADRCST_MGR(1210_1220)
  ADRCST_DOCUMENTO_CONSULTA
};

#define ADRCST_DOCUMENTO_SAIDA_OUTRAS(Nome)                                                          \
  ADRCST_TABELA_BASE(Nome)                                                                           \
  ADRCST_DOCUMENTO_INICIO                                                                            \
  ADRCST_DOCUMENTO_MEIO                                                                              \
  KVT_COLUNA_CURRENCY(VLRICMSEFETIVO)                                                                \
  KVT_COLUNA_STRING(CHAVENFEREFC113)                                                                 \
  KVT_COLUNA_INTEGER(NUMITEMREFC113)                                                                 \
  KVT_COLUNA_INTEGER(TIPONFE)                                                                        \
  KVT_COLUNA_STRING(CHAVENFE)                                                                        \
  }                                                                                                  \
  ;                                                                                                  \
  ADRCST_MGR(Nome)                                                                                   \
  ADRCST_DOCUMENTO_CONSULTA                                                                          \
  }                                                                                                  \
  ;

ADRCST_DOCUMENTO_SAIDA_OUTRAS(1310_1320)
ADRCST_DOCUMENTO_SAIDA_OUTRAS(1410_1420)
ADRCST_DOCUMENTO_SAIDA_OUTRAS(1510_1520)

// ---- products (the root) -------------------------------------------------------------------------
ADRCST_TABELA_BASE(1000)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMPROD)
  KVT_COLUNA_INTEGER(CODPRODVINC)
  KVT_COLUNA_STRING(DESCPROD)
  KVT_COLUNA_INTEGER(INDFECOP)
  KVT_COLUNA_STRING(CODIGOEAN)
  KVT_COLUNA_INTEGER(CODCOMBANP)
  KVT_COLUNA_INTEGER(NCMPROD)
  KVT_COLUNA_INTEGER(CODCEST)
  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(ALIQFECOP)
  KVT_COLUNA_INTEGER(QTDENTPERIODO)
  KVT_COLUNA_INTEGER(QTDSAIDAPERIODO)
};
ADRCST_MGR(1000)
  // The products of the filter with the texts of their ANP code (BDDESCANP), NCM, CEST and unit in
  // place of the codes; the entry key and orders are not loaded.
  std::string GetCommandTextApuracao(const std::string& prWhere) override;
  TOKA_EMP_TADRCST_1100MGR* Dao1100() const { return FDao1100; }
  TOKA_EMP_TADRCST_1110_1120MGR* Dao1110_1120() const { return FDao1110_1120; }
  TOKA_EMP_TADRCST_1200MGR* Dao1200() const { return FDao1200; }
  TOKA_EMP_TADRCST_1210_1220MGR* Dao1210_1220() const { return FDao1210_1220; }
  TOKA_EMP_TADRCST_1300MGR* Dao1300() const { return FDao1300; }
  TOKA_EMP_TADRCST_1310_1320MGR* Dao1310_1320() const { return FDao1310_1320; }
  TOKA_EMP_TADRCST_1400MGR* Dao1400() const { return FDao1400; }
  TOKA_EMP_TADRCST_1410_1420MGR* Dao1410_1420() const { return FDao1410_1420; }
  TOKA_EMP_TADRCST_1500MGR* Dao1500() const { return FDao1500; }
  TOKA_EMP_TADRCST_1510_1520MGR* Dao1510_1520() const { return FDao1510_1520; }

private:
  TOKA_EMP_TADRCST_1100MGR* FDao1100 = nullptr;            // owned
  TOKA_EMP_TADRCST_1110_1120MGR* FDao1110_1120 = nullptr;  // owned
  TOKA_EMP_TADRCST_1200MGR* FDao1200 = nullptr;            // owned
  TOKA_EMP_TADRCST_1210_1220MGR* FDao1210_1220 = nullptr;  // owned
  TOKA_EMP_TADRCST_1300MGR* FDao1300 = nullptr;            // owned
  TOKA_EMP_TADRCST_1310_1320MGR* FDao1310_1320 = nullptr;  // owned
  TOKA_EMP_TADRCST_1400MGR* FDao1400 = nullptr;            // owned
  TOKA_EMP_TADRCST_1410_1420MGR* FDao1410_1420 = nullptr;  // owned
  TOKA_EMP_TADRCST_1500MGR* FDao1500 = nullptr;            // owned
  TOKA_EMP_TADRCST_1510_1520MGR* FDao1510_1520 = nullptr;  // owned
};

// ---- summary -------------------------------------------------------------------------------------
class TOKA_EMP_TADRCST_RESUMO : public TOKA_EMP_TDRCST_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TADRCST_RESUMO, TOKA_EMP_TDRCST_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCST_PADRAOMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CAMPO)
  KVT_COLUNA_CURRENCY(VALOR)
  // The caption of the current row's field (1 to 9; any other number: empty).
  std::string GetDESCRICAO();
  // The caption of field prCampo.
  static std::string DescricaoCampo(int prCampo);
};

class TOKA_EMP_TADRCST_RESUMOMGR : public TOKA_EMP_TADRCST_RESUMO {
  KVT_CLASS(TOKA_EMP_TADRCST_RESUMOMGR, TOKA_EMP_TADRCST_RESUMO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TADRCST_RESUMO)
  // A node of the result tree ("Resumo", its default object, per company and reference).
  static TOKA_EMP_TADRCST_RESUMOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TADRCST_RESUMOMGR* CreateMgrFirst0(TComponent* prOwner);
};

// ---- problems ------------------------------------------------------------------------------------
class TOKA_INCON_TADRCST : public TOKA_EMP_TDRCST_PADRAOMGR {
  KVT_CLASS(TOKA_INCON_TADRCST, TOKA_EMP_TDRCST_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCST_PADRAOMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_STRING(REG)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(IND_OPER)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMPRO)
  KVT_COLUNA_INTEGER(CODINC)
  KVT_COLUNA_INTEGER(CHAVETROCA)
  KVT_COLUNA_INTEGER(CODPLACONFDRCST)
  KVT_COLUNA_INTEGER(ORDEMREG)
  KVT_COLUNA_STRING(CHV_NFE)
};

class TOKA_INCON_TADRCSTMGR : public TOKA_INCON_TADRCST {
  KVT_CLASS(TOKA_INCON_TADRCSTMGR, TOKA_INCON_TADRCST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INCON_TADRCST)
  static TOKA_INCON_TADRCSTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_INCON_TADRCSTMGR* CreateMgrFirst0(TComponent* prOwner);
};

#undef ADRCST_DOCUMENTO_SAIDA_OUTRAS
#undef ADRCST_DOCUMENTO_CONSULTA
#undef ADRCST_DOCUMENTO_MEIO
#undef ADRCST_DOCUMENTO_INICIO
#undef ADRCST_MGR
#undef ADRCST_TABELA_BASE

}  // namespace escrita
