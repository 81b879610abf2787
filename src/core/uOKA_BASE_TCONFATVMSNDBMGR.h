#pragma once
// Simples Nacional configuration by municipal activity: per plan, city, municipal activity and
// service annex, the configurations that send service revenue to a Simples Nacional base with a
// tax type per tax (OKA_BASE_TCONFATVMSN), and their tax breakdown (OKA_BASE_TCONFATVMSN_TRIB).

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;

class TOKA_BASE_TCONFATVMSN_TRIB : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFATVMSN_TRIB, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODATVM)
  KVT_COLUNA_INTEGER(CODCONFATVMSN)
  KVT_COLUNA_INTEGER(ORDEMATVTRIB)
  KVT_COLUNA_INTEGER(CODIMPOSTO)
  KVT_COLUNA_INTEGER(CODTIPOIMPOSTO)
  KVT_COLUNA_CURRENCY(PERCREDBASEISS)
};

class TOKA_BASE_TCONFATVMSN_TRIBMGR : public TOKA_BASE_TCONFATVMSN_TRIB {
  KVT_CLASS(TOKA_BASE_TCONFATVMSN_TRIBMGR, TOKA_BASE_TCONFATVMSN_TRIB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFATVMSN_TRIB)

  static TOKA_BASE_TCONFATVMSN_TRIBMGR* CreateMgr(TComponent* Owner, bool prCad);

  // The tax rows of one configuration, with the tax code again as BDCODIMPOSTODESC.
  void SelectGridCadastroFaixas(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCIDADE, int PRCODATVM,
                                int PRCODCONFATVMSN);
  // The tax rows of one configuration with the tax's description and BDDESCTIPOIMP (the tax type's
  // description, then the ISS base reduction when above 0).
  void GetSelectRefreshGridAux(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCIDADE, int PRCODATVM,
                               int PRCODCONFATVMSN);
  // The default breakdown of a new configuration: one row per tax of the base (tax type 1,
  // configuration 0, order = position), kept in memory here and in prdaoConsulta.
  void SetGeraTributos(int prPlano, int prAtividade, int prCidade, int prATVM, int prBase, TDAOFactory* prdaoConsulta);
  // Whether another tax row of the configuration already has the tax (Null arguments are not compared).
  bool GetImpostoTributacaoJaExistente(const Variant& prCodConfSN, const Variant& prAtv, const Variant& prCidade,
                                       const Variant& prAtividadeMunicipal, const Variant& prORDEMTRIB,
                                       const Variant& prCODIMPOSTO, const Variant& prCODPLANOCONFSN);
  // The number of a new tax row (application server; municipal activity before city).
  int GetChaveServidor(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCIDADE, int PRCODATVM, int PRCODCONFATVMSN,
                       int prChave, int prQtdChave);
};

class TOKA_BASE_TCONFATVMSN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFATVMSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANOCONFSN)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODATVM)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODCONFATVMSN)
  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_INTEGER(CODIMPOSTO)
  KVT_COLUNA_INTEGER(CODTIPOIMPOSTO)
  KVT_COLUNA_STRING(PREPONDERANTE)
  KVT_COLUNA_STRING(FORMULASUB)
  KVT_COLUNA_STRING(FORMULAADI)
};

class TOKA_BASE_TCONFATVMSNMGR : public TOKA_BASE_TCONFATVMSN {
  KVT_CLASS(TOKA_BASE_TCONFATVMSNMGR, TOKA_BASE_TCONFATVMSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFATVMSN)
  ~TOKA_BASE_TCONFATVMSNMGR() override;

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; always with its tax-breakdown child.
  static TOKA_BASE_TCONFATVMSNMGR* CreateMgr(TComponent* Owner, bool prCad);

  bool Inicializa() override;

  TOKA_BASE_TCONFATVMSN_TRIBMGR* GetOKA_BASE_TCONFATVMSN_TRIB() const { return FOKA_BASE_TCONFATVMSN_TRIB; }

  // The company's activity list (as the configuration by nature gives it).
  static std::string GetAtividadeSN(TEdit_Codigo_Search_KVT* prEditEmp, TEdit_Date_Padrao_KVT* prEditDataLan);
  // The configurations of one city and municipal activity for the activities of the list (and
  // configuration, plan and base when above 0) with their descriptions.
  void GetConsulta(const std::string& prAtv, int prCid, int prAtvm, int prConf, int prPlano, int prCodBaseSN);
  // Opens on prDao the configurations of the city and municipal activity of the plan.
  static void SetDaoFactorySN(TDAOFactory* prDao, int prCodCid, int prCodAtvM, const std::string& prATVs,
                              int prPlanoConfSN);
  // Whether the plan holds, for the activity, city and municipal activity, a preponderant
  // configuration other than prCodConfAtvmSN (when above 0).
  bool ExistePreponderante(int prCODATIVSIMPNAC, int prCodCid, int prCodAtvM, int prCodConfAtvmSN, int prPlano);
  // Whether a configuration of the activity, city and municipal activity already uses the base
  // (tax and tax type too when given; prCODCONFATVMSN, when given, is the one being edited).
  bool GetJaLancado(const Variant& prCODATIVSIMPNAC, const Variant& prCODCID, const Variant& prCODATVM,
                    const Variant& prCODCONFATVMSN, const Variant& prCODBASESN, const Variant& prCODIMPOSTO,
                    const Variant& prCODTIPOIMPOSTO);
  // The number of a new configuration (application server; municipal activity before city).
  int GetChaveServidor(int prPlanoSN, int prAtividade, int prCodATVM, int prCIDADE, int prChave, int prQtdChave);

private:
  TOKA_BASE_TCONFATVMSN_TRIBMGR* FOKA_BASE_TCONFATVMSN_TRIB = nullptr;
};

}  // namespace escrita
