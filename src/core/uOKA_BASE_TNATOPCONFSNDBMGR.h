#pragma once
// Simples Nacional configuration by nature of operation: for each plan, nature and activity, the
// configurations that send an item's revenue to a Simples Nacional base with a tax type per tax
// (OKA_BASE_TNATOPCONFSN), their tax breakdown (OKA_BASE_TNATOPCONFSN_TRIB), the registry of the
// Simples Nacional taxes, a company's activity list and the queries that find an item's
// configuration.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;

// The activity list of a company row (BDCOMERCIO, BDINDUSTRIA, BDSERVICO and the annex columns):
// "1,2,3" style, 1 commerce, 2 industry, then with BDSERVICO the annexes of the year (3, 4, 5 from
// the _2018 columns from 2018 on; 3, 4, 5, 6 from the older columns before 2018 or with year 0).
std::string AtividadesSNDaEmpresa(TDAOFactory& prEmpresa, int prAno);
// The company row of SP_CONSULTAEMPRESAS_SIS at the reference (a scratch query owned by prOwner);
// empty when the company does not exist.
TDAOFactory* AbreEmpresaSN(TComponent* prOwner, int prCodEmp, int prReferencia);
// A nature typed with its mask ("5.102") as the integer code; 0 when it holds no digit.
int CodigoNaturezaSN(const std::string& prNat);
// The plan of a company row: BDCODPLANOCONFSN when 1 or more, else plan 1.
int PlanoSNDaEmpresa(TDAOFactory& prEmpresa);
// Whether the query returns a row (a scratch SQL manager).
bool ExisteLinhaSN(TComponent* prOwner, const std::string& prSQL);
// A comma-separated list of integer codes rebuilt from its items ("1, 2" -> "1,2"); blanks around
// items are dropped, an empty item is skipped, any other item raises EConvertError.
std::string ListaCodigosSN(const std::string& prLista);
// A list of codes ready for "in (...)": rebuilt from its integers, "0" (no row) when empty.
std::string ListaInSN(const std::string& prLista);
// Appends a row to prDAO kept in memory only (the post writes nothing), with the values of the
// columns it has.
void AcrescentaLinhaMemoriaSN(TDAOFactory* prDAO, const std::vector<std::pair<const char*, Variant>>& prValores);
// The default tax breakdown of a new configuration: both objects emptied (prDAO's pending edit
// cancelled), then one in-memory row per tax of the base (TOKA_BASE_TCADIMPOSTOMGR.GetConsulta)
// with the configuration columns prFixos, prCampoOrdem = the tax's position (1 first), tax type 1
// and the tax; prdaoConsulta also gets BDCODIMPOSTODESC = the tax when it has that column.
void GeraTributosMemoriaSN(TDAOFactory* prDAO, TDAOFactory* prdaoConsulta, int prBase, const char* prCampoOrdem,
                           const std::vector<std::pair<const char*, Variant>>& prFixos);

// A value (activity, nature text) handed to a host screen among its objects; kept by the manager
// that handed it until its next hand-over or its destruction.
class TValorTelaSN : public TObject {
public:
  explicit TValorTelaSN(const Variant& prValor) : FValor(prValor) {}
  const Variant& Valor() const { return FValor; }

private:
  Variant FValor;
};

class TOKA_BASE_TNATOPCONFSN_TRIB : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TNATOPCONFSN_TRIB, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANOCONFSN)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODCONFSN)
  KVT_COLUNA_INTEGER(ORDEMTRIB)
  KVT_COLUNA_INTEGER(CODIMPOSTO)
  KVT_COLUNA_INTEGER(CODTIPOIMPOSTO)
  KVT_COLUNA_CURRENCY(PERCISENCAOICMS)
  KVT_COLUNA_CURRENCY(PERCREDBASEISS)
  KVT_COLUNA_CURRENCY(PERCREDUCAOBASEICMS)
};

class TOKA_BASE_TNATOPCONFSN_TRIBMGR : public TOKA_BASE_TNATOPCONFSN_TRIB {
  KVT_CLASS(TOKA_BASE_TNATOPCONFSN_TRIBMGR, TOKA_BASE_TNATOPCONFSN_TRIB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TNATOPCONFSN_TRIB)

  static TOKA_BASE_TNATOPCONFSN_TRIBMGR* CreateMgr(TComponent* Owner, bool prCad);
  static TOKA_BASE_TNATOPCONFSN_TRIBMGR* CreateMgrFirst0(TComponent* Owner, bool prCad);

  // The tax rows of one configuration, with the tax code again as BDCODIMPOSTODESC.
  void SelectGridCadastroFaixas(const std::string& prCODNAT, int prCODATIVSIMPNAC, int prCODCONFSN,
                                int prCODPLANOCONFSN);
  // The tax rows of one configuration with the tax's description and BDDESCTIPOIMP: the tax type's
  // description followed by each percentage above 0 (exemption, ISS and ICMS base reductions).
  void GetSelectRefreshGridAux(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCODNAT, int PRCODCONFSN);
  // The default breakdown of a new configuration: one row per tax of the base (tax type 1,
  // configuration 0, order = position), kept in memory here and in prdaoConsulta.
  void SetGeraTributos(int prPlano, int prCFOP, int prAtividade, int prBase, TDAOFactory* prdaoConsulta);
  // Whether another tax row of the configuration already has the tax (Null arguments are not compared).
  bool GetImpostoTributacaoJaExistente(const Variant& prCodConfSN, const Variant& prAtv, const Variant& prCODNAT,
                                       const Variant& prORDEMTRIB, const Variant& prCODIMPOSTO,
                                       const Variant& prCODPLANOCONFSN);
  // The number of a new tax row (application server; the highest of the block).
  int GetChaveServidor(int prPlanoSN, int prCFOP, int prAtividade, int prCODCONFSN, int prChave, int prQtdChave);
};

class TOKA_BASE_TNATOPCONFSN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TNATOPCONFSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANOCONFSN)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODCONFSN)
  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_INTEGER(CODIMPOSTO)
  KVT_COLUNA_INTEGER(CODTIPOIMPOSTO)
  KVT_COLUNA_STRING(PREPONDERANTE)
  KVT_COLUNA_STRING(FORMULASUB)
  KVT_COLUNA_STRING(FORMULAADI)
};

class TOKA_BASE_TNATOPCONFSNMGR : public TOKA_BASE_TNATOPCONFSN {
  KVT_CLASS(TOKA_BASE_TNATOPCONFSNMGR, TOKA_BASE_TNATOPCONFSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TNATOPCONFSN)
  ~TOKA_BASE_TNATOPCONFSNMGR() override;

  // With prCad on "dmYKCadastro", always with its tax-breakdown child; without, on
  // "dmYKConsulta", with the child only when prCriaTrib.
  static TOKA_BASE_TNATOPCONFSNMGR* CreateMGR(TComponent* Owner, bool prCad, bool prCriaTrib);

  bool Inicializa() override;
  // Drops every row held in memory (nothing is written).
  virtual void ClearInstanceFactory() { EmptyDataSetDao(); }

  TOKA_BASE_TNATOPCONFSN_TRIBMGR* GetOKA_BASE_TNATOPCONFSN_TRIB() const { return FOKA_BASE_TNATOPCONFSN_TRIB; }

  // The company's Simples Nacional activities as "1,2,3" (AtividadesSNDaEmpresa); the company of
  // the edit is read at the date's reference (the current reference without a date); "" when the
  // edit names no company.
  static std::string GetAtividadeSN(TEdit_Codigo_Search_KVT* prEditEmp, TDateTime prDataLan);
  static std::string GetAtividadeSN(TEdit_Codigo_Search_KVT* prEditEmp, TEdit_Date_Padrao_KVT* prEditDataLan);
  static std::string GetAtividadeSN(TDAOFactory* prDAOEmpresaSql, TEdit_Date_Padrao_KVT* prEditDataLan);

  // The configurations of one nature for the activities of the list (and configuration and plan
  // when above 0) with the descriptions of tax, tax type, base and activity.
  void GetConsulta(const std::string& prAtv, int prNat, int prConf, int prPlanoSN);
  // The configuration rows that apply to an item: by municipal activity when city and municipal
  // activity are given and have rows, else by nature; only configuration prCodConf when above 0.
  void GetConsultaLan(const std::string& prAtv, int prNat, int prCid, int prAtvm, int prCodConf, int prPlanoConfSN);
  // Opens on prDao the configurations of the nature for the activities in the plan of the
  // company of prEditEmp (plan 1 when it names none).
  static void SetDaoFactorySN(TDAOFactory* prDao, const std::string& prNat, const std::string& prATVs,
                              TEdit_Codigo_Search_KVT* prEditEmp);
  // Whether the nature (or the municipal activity of the city, when both are above 0) has any
  // configuration for the activities, whatever the plan or preponderance.
  static bool GetParametrizadoSimplesNacional(TComponent* Owner, const std::string& prNat, const std::string& prATVs,
                                              int prCodATVM, int prCodCid);
  // Whether the plan has, for the nature (and activity when above 0), a preponderant
  // configuration other than prCodConfSN (when above 0).
  bool ExistePreponderante(int prAtividade, int prCODNAT, int prCodConfSN, int prPlanoSN);
  // Whether a configuration of the activity and nature already uses the base (tax and tax type
  // too when given; prCodConfSN, when given, is the one being edited).
  bool GetjaLancado(const Variant& prCodConfSN, const Variant& prAtv, const Variant& prCODNAT,
                    const Variant& prCODBASESN, const Variant& prCODIMPOSTO, const Variant& prCODTIPOIMPOSTO);
  // Whether the nature has configurations of the activity to copy (informs the user when not).
  bool GetPodeFazerCopia(TComponent* prSender, int prCodATV, const std::string& prCFOP);
  // Opens the copy screen "TfrCopiaCFOP_SN" with [manager, activity, nature].
  void ShowCopiaCFOP(TComponent* prSender, int prCodATV, const std::string& prCFOP);
  // Tax types allowed for the base and tax (each only when not Null), and a query of no row.
  static std::string GetSqlComboBoxLoockup(const Variant& prBaseSN, const Variant& prImp);
  static std::string GetSqlComboBoxLoockupVazio();
  static void MensagemSNNaoLancar();
  // The number of a new configuration (application server; the highest of the block).
  int GetChaveServidor(int prPlanoSN, int prCFOP, int prAtividade, int prChave, int prQtdChave);

private:
  TOKA_BASE_TNATOPCONFSN_TRIBMGR* FOKA_BASE_TNATOPCONFSN_TRIB = nullptr;
  int Fnat = 0;
  int FATV = 0;
  std::unique_ptr<TValorTelaSN> FAtividadeTela;
  std::unique_ptr<TValorTelaSN> FNaturezaTela;
};

// ---- Registry of the Simples Nacional taxes ------------------------------------------------------

class TOKA_BASE_TCADIMPOSTO : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCADIMPOSTO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODIMPOSTO)
  KVT_COLUNA_STRING(DESCIMP)
};

class TOKA_BASE_TCADIMPOSTOMGR : public TOKA_BASE_TCADIMPOSTO {
  KVT_CLASS(TOKA_BASE_TCADIMPOSTOMGR, TOKA_BASE_TCADIMPOSTO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADIMPOSTO)
  static TOKA_BASE_TCADIMPOSTOMGR* CreateMgr(TComponent* Owner, bool prCad);
  // The taxes (1 to 8) of the base (every base's when 0), by tax code; bases 19 and 21 leave tax 3
  // out, base 27 tax 8.
  void GetConsulta(int prBase);
};

}  // namespace escrita
