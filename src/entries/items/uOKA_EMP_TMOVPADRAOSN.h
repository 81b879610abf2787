#pragma once
// Simples Nacional rows of entry items (one per item line and Simples Nacional key): on which
// revenue base of the company's plan the item's accounting value falls and how each tax is treated.
// - TOKA_EMP_TMOVPADRAOSN / TOKA_EMP_TMOVPADRAOSNMGR: the columns and the base manager;
// - TOKA_EMP_TMOVENTSN / TOKA_EMP_TMOVENTSNMGR: the rows of incoming items (OKA_EMP_TMOVENTSN),
//   created by the incoming item manager;
// - TOKA_EMP_TMOVSAISN / TOKA_EMP_TMOVSAISNMGR: outgoing items (OKA_EMP_TMOVSAISN, with a session table);
// - TOKA_EMP_TMOVSERSN / TOKA_EMP_TMOVSERSNMGR: issued and received services (OKA_EMP_TMOVSERSN).
// The base manager loads once per company its enrolment, activities and the configuration rows of
// its plan, and answers whether an item is parametrised for the Simples Nacional.

#include <string>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TNaturezaOperacaoMGR;
class TOKA_BASE_TNATOPCONFSNMGR;
class TOKA_BASE_TCONFATVMSNMGR;
class TOKA_BASE_TPLANOCONFSNMGR;
class TSQLMGR;

class TOKA_EMP_TMOVPADRAOSN : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CHAVESN)
  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_CURRENCY(VLRBASE)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODPLANOCONFSN)
  KVT_COLUNA_INTEGER(CODCONFSN)
  KVT_COLUNA_INTEGER(CODTIPOIMPPIS)
  KVT_COLUNA_INTEGER(CODTIPOIMPCOFINS)
  KVT_COLUNA_INTEGER(CODTIPOIMPCSLL)
  KVT_COLUNA_INTEGER(CODTIPOIMPICMS)
  KVT_COLUNA_INTEGER(CODTIPOIMPINSSCPP)
  KVT_COLUNA_INTEGER(CODTIPOIMPIRPJ)
  KVT_COLUNA_INTEGER(CODTIPOIMPIPI)
  KVT_COLUNA_INTEGER(CODTIPOIMPISS)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODCONFATVMSN)
  KVT_COLUNA_INTEGER(CODATVM)
  // Tax and tax type of the row: no writer of these rows sets them.
  KVT_COLUNA_VARIANT(CODIMPOSTO)
  KVT_COLUNA_VARIANT(CODTIPOIMPOSTO)
};

class TOKA_EMP_TMOVPADRAOSNMGR : public TOKA_EMP_TMOVPADRAOSN {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOSNMGR, TOKA_EMP_TMOVPADRAOSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOSN)

  ~TOKA_EMP_TMOVPADRAOSNMGR() override;

  bool Inicializa() override;
  // The host screen of the rows (each table names its own).
  virtual std::string GetClassForm();
  // Opens the host screen of the rows with the manager and the eight edits, when the parent item
  // object is not in state 2.
  virtual void Show(TComponent* prSender);
  // (Re)loads for one company its enrolment row, activities, configurations by nature and by
  // municipal activity of its plan (plan 1 when it names none) and the plan row. prWhere (a
  // condition written by the program) restricts the existing rows of the service manager only.
  virtual void SetDAOSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL());
  // Reloads when prCODEMP is not the company loaded (one import run may hand items of several
  // companies, each with its own enrolment and plan) or prAno falls on the other side of 2018 than
  // the loaded data.
  virtual void AtualizaDaoSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere, int prAno);
  // Whether the company's plan holds a configuration that applies to the item.
  bool GetParametrizadoEnqFedSimplesNacional(int prCodEmp, int prCodNat, TTipoLancamentoYK prTipoLanc, int prCodCid,
                                             int prCodATVM, const std::string& prCODMUNATVMLay, TDateTime prDataLan);
  // The sum of BDVLRBASE over the rows held.
  double GetTotalBase();
  // Review-tree button of the rows under an item manager.
  void ClickSimplesFormGer(TComponent* prSender, TDAOFactory* prDAOMaster);
  void ShowGridImportacao(TComponent* prSender);
  // The session rows of prDao's current item.
  void SelectRegGrid(TDAOFactory* prDao);

  // Screen edits handed to the host's row form (not owned).
  TCustomEdit* GetEditOrdemlan() const { return FEditOrdemlan; }
  void SetEditOrdemlan(TCustomEdit* p) { FEditOrdemlan = p; }
  TCustomEdit* GetEditChavelan() const { return FEditChavelan; }
  void SetEditChavelan(TCustomEdit* p) { FEditChavelan = p; }
  TEdit_Codigo_Search_KVT* GetEditEmpresa() const { return FEditEmpresa; }
  void SetEditEmpresa(TEdit_Codigo_Search_KVT* p) { FEditEmpresa = p; }
  TEdit_Codigo_Search_KVT* GetEditAtvm() const { return FEditAtvm; }
  void SetEditAtvm(TEdit_Codigo_Search_KVT* p) { FEditAtvm = p; }
  TEdit_Codigo_Search_KVT* GetEditCodCid() const { return FEditCodCid; }
  void SetEditCodCid(TEdit_Codigo_Search_KVT* p) { FEditCodCid = p; }
  TCustomEdit* GetEditVlrContabil() const { return FEditVlrContabil; }
  void SetEditVlrContabil(TCustomEdit* p) { FEditVlrContabil = p; }
  TCustomEdit* GetEditNat() const { return FEditNat; }
  void SetEditNat(TCustomEdit* p) { FEditNat = p; }
  TEdit_Date_Padrao_KVT* GetEditDataLan() const { return FEditDataLan; }
  void SetEditDataLan(TEdit_Date_Padrao_KVT* p) { FEditDataLan = p; }

  bool GetAnexoIII() const { return FAnexoIII; }
  void SetAnexoIII(bool p) { FAnexoIII = p; }
  bool GetAnexoIV() const { return FAnexoIV; }
  void SetAnexoIV(bool p) { FAnexoIV = p; }
  bool GetAnexoV() const { return FAnexoV; }
  void SetAnexoV(bool p) { FAnexoV = p; }
  bool GetAnexoVI() const { return FAnexoVI; }
  void SetAnexoVI(bool p) { FAnexoVI = p; }

  TSQLMGR* GetDAOEmpresas() const { return FDAOEmpresas; }
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const { return FDAONaturezaOperacao; }
  TOKA_BASE_TNATOPCONFSNMGR* GetDAOConfNatOpeSNExistentes() const { return FDAOConfNatOpeSNExistentes; }
  TOKA_BASE_TCONFATVMSNMGR* GetDAOConfAtivSNExistentes() const { return FDAOConfAtivSNExistentes; }
  TOKA_BASE_TPLANOCONFSNMGR* GetDAOPlanoConfSN() const { return FDAOPlanoConfSN; }
  void SetDAOPlanoConfSN(TOKA_BASE_TPLANOCONFSNMGR* p) { FDAOPlanoConfSN = p; }
  TOKA_EMP_TMOVPADRAOSNMGR* GetDAOSimplesNacionalExistentes() const { return FDAOSimplesNacionalExistentes; }
  // The year whose annex columns the loaded data follows (0: before 2018).
  int GetAno() const { return FAno; }

protected:
  TOKA_EMP_TMOVPADRAOSNMGR* FDAOSimplesNacionalExistentes = nullptr;  // owned (component child)

private:
  TCustomEdit* FEditOrdemlan = nullptr;
  TCustomEdit* FEditChavelan = nullptr;
  TEdit_Codigo_Search_KVT* FEditEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FEditAtvm = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodCid = nullptr;
  TCustomEdit* FEditVlrContabil = nullptr;
  TCustomEdit* FEditNat = nullptr;
  TEdit_Date_Padrao_KVT* FEditDataLan = nullptr;
  int FAno = 0;
  // The company whose data is loaded (-1: none yet).
  int FEmpresaCarregada = -1;
  bool FAnexoIII = false;
  bool FAnexoIV = false;
  bool FAnexoV = false;
  bool FAnexoVI = false;
  TSQLMGR* FDAOEmpresas = nullptr;                              // owned
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;          // of the consultation list
  TOKA_BASE_TNATOPCONFSNMGR* FDAOConfNatOpeSNExistentes = nullptr;  // owned
  TOKA_BASE_TCONFATVMSNMGR* FDAOConfAtivSNExistentes = nullptr;     // owned
  TOKA_BASE_TPLANOCONFSNMGR* FDAOPlanoConfSN = nullptr;             // owned when made here
};

class TOKA_EMP_TMOVENTSN : public TOKA_EMP_TMOVPADRAOSNMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSN, TOKA_EMP_TMOVPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOSNMGR)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVENTSNMGR : public TOKA_EMP_TMOVENTSN {
  KVT_CLASS(TOKA_EMP_TMOVENTSNMGR, TOKA_EMP_TMOVENTSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSN)
  // OKA_EMP_TMOVENTSN, dataset "TBOKA_EMP_TMOVENTSN"; tpIntegracao with prIntegracao, else
  // tpMemory numbering "BDCHAVESN"; every row of the registry loaded; tree aggregation 2.
  static TOKA_EMP_TMOVENTSNMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  std::string GetClassForm() override;               // "TfrLancamentoBaseSimplesNacionalEntrada"
  std::string GetIndiceEspecialImportacao() override;  // "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"
};

class TOKA_EMP_TMOVSAISN : public TOKA_EMP_TMOVPADRAOSNMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAISN, TOKA_EMP_TMOVPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOSNMGR)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVSAISNMGR : public TOKA_EMP_TMOVSAISN {
  KVT_CLASS(TOKA_EMP_TMOVSAISNMGR, TOKA_EMP_TMOVSAISN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAISN)
  // OKA_EMP_TMOVSAISN (its session table with prHugeFileForTpIntegracao, packets of 2000),
  // dataset "TBOKA_EMP_TMOVSAISN"; posting as the incoming manager.
  static TOKA_EMP_TMOVSAISNMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  std::string GetClassForm() override;               // "TfrLancamentoBaseSimplesNacionalSaida"
  std::string GetIndiceEspecialImportacao() override;  // "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"
  // The rows are written by the commit of the exits: nothing to do here.
  bool GravaTemporarioNaBase() override { return true; }
};

class TOKA_EMP_TMOVSERSN : public TOKA_EMP_TMOVPADRAOSNMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERSN, TOKA_EMP_TMOVPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOSNMGR)
  bool Inicializa() override;
  // The service-only columns (written as variants, read as integers).
  int GetCODCIDSer() { return FieldByName("BDCODCID").AsInteger(); }
  void SetCODCIDSer(const Variant& v) { FieldByName("BDCODCID").SetAsVariant(v); }
  int GetCODATVMSer() { return FieldByName("BDCODATVM").AsInteger(); }
  void SetCODATVMSer(const Variant& v) { FieldByName("BDCODATVM").SetAsVariant(v); }
  int GetCODCONFATVMSNSer() { return FieldByName("BDCODCONFATVMSN").AsInteger(); }
  void SetCODCONFATVMSNSer(const Variant& v) { FieldByName("BDCODCONFATVMSN").SetAsVariant(v); }
};

class TOKA_EMP_TMOVSERSNMGR : public TOKA_EMP_TMOVSERSN {
  KVT_CLASS(TOKA_EMP_TMOVSERSNMGR, TOKA_EMP_TMOVSERSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERSN)
  static TOKA_EMP_TMOVSERSNMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  std::string GetClassForm() override;               // "TfrLancamentoBaseSimplesNacionalServico"
  std::string GetIndiceEspecialImportacao() override;  // "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"
  // The inherited load, then the company's existing service rows (restricted by prWhere).
  void SetDAOSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL()) override;
};

}  // namespace escrita
