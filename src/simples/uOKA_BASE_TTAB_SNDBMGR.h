#pragma once
// Simples Nacional annex band tables of a configuration (commerce, industry, services of annexes
// III, IV, V and VI) with the consultation that lists the bands of a configuration and the total
// rate of each band, and for annex V the payroll-ratio ranges and the rate per band and range.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "simples/uOKA_BASE_TCONF_SNDBMGR.h"

namespace escrita {

class TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IV : public TItensConfiguracaoSimplesNacionalMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IV, TItensConfiguracaoSimplesNacionalMGR)

public:
  KVT_CONSTRUTOR_TABELA(TItensConfiguracaoSimplesNacionalMGR)

  KVT_COLUNA_INTEGER(NUMFAIXA)
  KVT_COLUNA_FLOAT(DE)
  KVT_COLUNA_FLOAT(ATE)
  KVT_COLUNA_FLOAT(IRPJ)
  KVT_COLUNA_FLOAT(CSLL)
  KVT_COLUNA_FLOAT(COFINS)
  KVT_COLUNA_FLOAT(PIS_PASEP)
};

class TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IV {
  KVT_CLASS(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IV)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IV)

  // The bands of one configuration (each annex lists its own columns); nothing at this level.
  virtual void GetConsulta(const Variant& /*prCODCONFSIMPNAC*/) {}
};

class TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)

  KVT_COLUNA_FLOAT(CPP)
  KVT_COLUNA_FLOAT(ICMS)
};

class TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III {
  KVT_CLASS(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III)
};

// Annex managers: CreateMGR(prOwner, prCad, prMemory): normal post mode, or with prMemory the
// memory post mode numbering BDNUMFAIXA; "dmYKCadastro" with prCad, "dmYKConsulta" without.
// Show always opens the annex's screen without loading it.
#define KVT_MGR_FAIXA_SN(Cls)                                                     \
  class Cls##MGR : public Cls {                                                    \
    KVT_CLASS(Cls##MGR, Cls)                                                       \
                                                                                   \
  public:                                                                          \
    KVT_CONSTRUTOR_TABELA(Cls)                                                     \
    static Cls##MGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory);    \
    using TItensConfiguracaoSimplesNacionalMGR::Show;                              \
    void Show(TComponent* AOwner, bool prCarregar) override;                       \
    void GetConsulta(const Variant& prCODCONFSIMPNAC) override;                    \
  };

class TOKA_BASE_TTAB_SN_COMERCIO : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_COMERCIO, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR)
};
KVT_MGR_FAIXA_SN(TOKA_BASE_TTAB_SN_COMERCIO)

class TOKA_BASE_TTAB_SN_INDUSTRIA : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_INDUSTRIA, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR)
  KVT_COLUNA_FLOAT(IPI)
};
KVT_MGR_FAIXA_SN(TOKA_BASE_TTAB_SN_INDUSTRIA)

class TOKA_BASE_TTAB_SN_SERVICOIII : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_SERVICOIII, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_IIIMGR)
  KVT_COLUNA_FLOAT(ISS)
};
KVT_MGR_FAIXA_SN(TOKA_BASE_TTAB_SN_SERVICOIII)

class TOKA_BASE_TTAB_SN_SERVICOIV : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_SERVICOIV, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)
  KVT_COLUNA_FLOAT(ISS)
};
KVT_MGR_FAIXA_SN(TOKA_BASE_TTAB_SN_SERVICOIV)

class TOKA_BASE_TTAB_SN_SERVICO_VI : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_SERVICO_VI, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)
  KVT_COLUNA_CURRENCY(ALIQGERAL)
};

class TOKA_BASE_TTAB_SN_SERVICO_VIMGR : public TOKA_BASE_TTAB_SN_SERVICO_VI {
  KVT_CLASS(TOKA_BASE_TTAB_SN_SERVICO_VIMGR, TOKA_BASE_TTAB_SN_SERVICO_VI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_SERVICO_VI)
  static TOKA_BASE_TTAB_SN_SERVICO_VIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory);
  // Structure only (no row fetched).
  static TOKA_BASE_TTAB_SN_SERVICO_VIMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  using TItensConfiguracaoSimplesNacionalMGR::Show;
  void Show(TComponent* AOwner, bool prCarregar) override;
  void GetConsulta(const Variant& prCODCONFSIMPNAC) override;
  // The annex VI screen fills itself.
  void CarregarDados() override {}
};

// ---- Annex V and the payroll ratio ----------------------------------------------------------------

class TOKA_BASE_TTAB_R_SERSN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_R_SERSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODIGOR)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(FATORR)
};

class TOKA_BASE_TTAB_R_SERSNMGR : public TOKA_BASE_TTAB_R_SERSN {
  KVT_CLASS(TOKA_BASE_TTAB_R_SERSNMGR, TOKA_BASE_TTAB_R_SERSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_R_SERSN)
  static TOKA_BASE_TTAB_R_SERSNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void getConsulta();
  void getSelect_Edit(int prvlr);
};

class TOKA_BASE_TTABVAL_R_SERSN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABVAL_R_SERSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODIGOR)
  KVT_COLUNA_INTEGER(CODCONFSIMPNAC)
  KVT_COLUNA_INTEGER(ORDEMTABSER)
  KVT_COLUNA_INTEGER(CODVALR)
  KVT_COLUNA_FLOAT(ALIQ)
};

class TOKA_BASE_TTABVAL_R_SERSNMGR : public TOKA_BASE_TTABVAL_R_SERSN {
  KVT_CLASS(TOKA_BASE_TTABVAL_R_SERSNMGR, TOKA_BASE_TTABVAL_R_SERSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABVAL_R_SERSN)
  static TOKA_BASE_TTABVAL_R_SERSNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The rates of a configuration with the range shown to the user; of one band order when prfaixa
  // is not 0. Rates whose range is missing from the range registry are not listed.
  void GetConsulta(int prConf, int prfaixa);
};

class TOKA_BASE_TTAB_SN_SERVICO_V : public TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR {
  KVT_CLASS(TOKA_BASE_TTAB_SN_SERVICO_V, TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR)
  KVT_COLUNA_INTEGER(ORDEMTABSER)
  KVT_COLUNA_FLOAT(ISS)
};

class TOKA_BASE_TTAB_SN_SERVICO_VMGR : public TOKA_BASE_TTAB_SN_SERVICO_V {
  KVT_CLASS(TOKA_BASE_TTAB_SN_SERVICO_VMGR, TOKA_BASE_TTAB_SN_SERVICO_V)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_SN_SERVICO_V)
  ~TOKA_BASE_TTAB_SN_SERVICO_VMGR() override;
  // Normal post mode; owns its rate manager (same prCad).
  static TOKA_BASE_TTAB_SN_SERVICO_VMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  using TItensConfiguracaoSimplesNacionalMGR::Show;
  void Show(TComponent* AOwner, bool prCarregar) override;
  // The bands of the configuration by band order; a null code leaves the rows as they were.
  void GetConsulta(const Variant& prCODCONFSIMPNAC) override;
  TOKA_BASE_TTABVAL_R_SERSNMGR* GetOKA_BASE_TTABVAL_R_SERSNDBMGR() const { return FOKA_BASE_TTABVAL_R_SERSNDBMGR; }

private:
  TOKA_BASE_TTABVAL_R_SERSNMGR* FOKA_BASE_TTABVAL_R_SERSNDBMGR = nullptr;
};

}  // namespace escrita
