#pragma once
// DAPI breakdown of the exempt and other amounts of entry items (OKA_EMP_TMOVENTSTDAPI,
// OKA_EMP_TMOVSAISTDAPI): rows numbered per item and kind of amount, each with its DAPI type and
// value; the value control the item screen uses to keep the breakdown within the item's amount;
// and the import writers that derive the rows from an imported item's CST.

#include <memory>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TComboBox;
class TCustomEdit;
class TImportacaoItemLancamentoPadrao;

// One item of the value control: a breakdown row of an item.
struct TListaValores {
  int Codigo = 0;       // row number (BDORDEMST)
  int TipoIndice = 0;   // kind - 1: 0 exempt, 1 other
  Currency Valor;
  int Chave = 0;
  int Ordem = 0;
};

class TControlaValores {
public:
  // Writes the item of that code, kind, key and order, adding it when there is none.
  void SetListaValores(int prCodigo, int prTipoIndice, Currency prValor, int prChave, int prOrdem);
  void ExcluiListaValores(int prCodigo, int prTipoIndice, int prChave, int prOrdem);
  // Sum of the items of that kind, key and order other than the code being edited.
  Currency GetTotal(int prTipoIndice, int prCodigoEditado, int prChave, int prOrdem) const;
  void Clear() { FItens.clear(); }
  int Count() const { return static_cast<int>(FItens.size()); }

private:
  std::vector<TListaValores> FItens;
};

class TOKA_EMP_TSTDAPIPADRAO : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TSTDAPIPADRAO, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMST)
  KVT_COLUNA_INTEGER(TIPOISEOUT)
  KVT_COLUNA_INTEGER(CODTIPODAPI)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TSTDAPIPADRAOMGR : public TOKA_EMP_TSTDAPIPADRAO {
  KVT_CLASS(TOKA_EMP_TSTDAPIPADRAOMGR, TOKA_EMP_TSTDAPIPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTDAPIPADRAO)
  ~TOKA_EMP_TSTDAPIPADRAOMGR() override;

  // Framework checks, then: kind 0 or DAPI type 0 are attention items with the row's key.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;

  // Sum of BDVALOR of the rows of the kind being edited.
  Currency GetValorTotal();
  // A new, empty value control (the arguments are not used).
  void CriaControleValores(int prCodEmp, int prChave, int prOrdem, bool prEditando);
  // The value control filled with the object's rows; the position is kept.
  void LoadControleValores();
  TControlaValores* GetControlaValores() const { return FControlaValores.get(); }
  void SetControlaValores(std::unique_ptr<TControlaValores> p) { FControlaValores = std::move(p); }

  // "TfrLancamentoMOVSTDAPI" while the entry is not being browsed.
  void Show(TComponent* prSender);
  static void ClickIsentasOutras(TComponent* prSender, TDAOFactory* prItem);
  void ShowGridImportacao(TComponent* prSender);

  void SetComboTIPOISEOUT(TComboBox* p) { FComboTIPOISEOUT = p; }
  void SetComboCODTIPODAPI(TComboBox* p) { FComboCODTIPODAPI = p; }
  void SetEditORDEMST(TCustomEdit* p) { FEditORDEMST = p; }
  void SetEditValor(TCustomEdit* p) { FEditValor = p; }
  void SetIsentasOutras(int v) { FIsentasOutras = v; }
  int GetIsentasOutras() const { return FIsentasOutras; }
  void SetValIsentasOutras(Currency v) { FValIsentasOutras = v; }
  Currency GetValIsentasOutras() const { return FValIsentasOutras; }

protected:
  TComboBox* FComboTIPOISEOUT = nullptr;
  TComboBox* FComboCODTIPODAPI = nullptr;
  TCustomEdit* FEditORDEMST = nullptr;
  TCustomEdit* FEditValor = nullptr;
  int FIsentasOutras = 0;
  Currency FValIsentasOutras;
  std::unique_ptr<TControlaValores> FControlaValores;
};

class TOKA_EMP_TMOVENTSTDAPI : public TOKA_EMP_TSTDAPIPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSTDAPI, TOKA_EMP_TSTDAPIPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTDAPIPADRAOMGR)
};

class TOKA_EMP_TMOVENTSTDAPIMGR : public TOKA_EMP_TMOVENTSTDAPI {
  KVT_CLASS(TOKA_EMP_TMOVENTSTDAPIMGR, TOKA_EMP_TMOVENTSTDAPI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSTDAPI)
  // OKA_EMP_TMOVENTSTDAPI: memory numbered by BDORDEMST with prMemory, else import with
  // prIntegracao, else table; tree aggregation 2.
  static TOKA_EMP_TMOVENTSTDAPIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                             bool prIntegracao = false);
};

class TOKA_EMP_TMOVSAISTDAPI : public TOKA_EMP_TSTDAPIPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAISTDAPI, TOKA_EMP_TSTDAPIPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTDAPIPADRAOMGR)
};

class TOKA_EMP_TMOVSAISTDAPIMGR : public TOKA_EMP_TMOVSAISTDAPI {
  KVT_CLASS(TOKA_EMP_TMOVSAISTDAPIMGR, TOKA_EMP_TMOVSAISTDAPI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAISTDAPI)
  // As the incoming one, on "TMP_OKA_EMP_TMOVSAISTDAPI_TEMP" (packets of 2000) with the
  // session-table flag.
  static TOKA_EMP_TMOVSAISTDAPIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                             bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);
  // Staged rows reach their table with their exits (the exits commit copies them).
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  // The session's DAPI findings (type 19) of the staged exits.
  std::string GetSQLInconsistencias() override;
};

// Import writer of the breakdown of one item, from its CST.
class TImportacaoIsentasOutrasDapiPadrao : public TObject {
public:
  TImportacaoIsentasOutrasDapiPadrao() { InicializaVariaveis(); }
  virtual ~TImportacaoIsentasOutrasDapiPadrao() = default;

  // Kind and DAPI type of a CST (two digits as a number).
  virtual void SetDadosIseOut(int prCST);
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  // A row of the item with the kind being written exists.
  virtual bool ExisteRegistro();

  void SetDaoIsentasOutras(TOKA_EMP_TSTDAPIPADRAOMGR* p) { FDao = p; }
  TOKA_EMP_TSTDAPIPADRAOMGR* GetDaoIsentasOutras() const { return FDao; }
  void SetImportacaoItemPadrao(TImportacaoItemLancamentoPadrao* p) { FImportacaoItemPadrao = p; }
  void SetCodEmpLay(int v) { FCodEmp = v; }
  void SetChaveLay(int v) { FChave = v; }
  void SetOrdemLay(int v) { FOrdem = v; }
  void SetORDEMSTLay(int v) { FOrdemST = v; }
  void SetVALORLay(Currency v) { FValor = v; }
  void SetCSTLay(const std::string& v) { FCST = v; }
  void SetISEOUTLay(int v) { FIseOut = v; }
  void SetTIPOISEOUTLay(int v) { FTipoIseOut = v; }
  void SetCODTIPODAPILay(int v) { FCodTipoDapi = v; }
  int GetTIPOISEOUTLay() const { return FTipoIseOut; }
  int GetCODTIPODAPILay() const { return FCodTipoDapi; }

  // Kind = the 0/1 kind + 1 when that is given.
  void AjustaTIPOISEOUTLay();
  // Sum of the item's rows; 0 when it has none.
  Currency GetSomaDapi();
  // Deletes the item's rows.
  void SetLimpaDadosDapiChaveAtual();

protected:
  void TipoSeVazio(int prTipo) {
    if (FTipoIseOut < 1) FTipoIseOut = prTipo;
  }
  TOKA_EMP_TSTDAPIPADRAOMGR* FDao = nullptr;
  TImportacaoItemLancamentoPadrao* FImportacaoItemPadrao = nullptr;
  int FCodEmp = -1;
  int FChave = -1;
  int FOrdem = -1;
  int FOrdemST = -1;
  Currency FValor;
  std::string FCST;
  int FIseOut = -1;
  int FTipoIseOut = -1;
  int FCodTipoDapi = -1;
};

class TImportacaoIsentasOutrasDapiSai : public TImportacaoIsentasOutrasDapiPadrao {
public:
  TImportacaoIsentasOutrasDapiSai() { InicializaVariaveis(); }
  void SetDadosIseOut(int prCST) override;
  void InicializaVariaveis() override { TImportacaoIsentasOutrasDapiPadrao::InicializaVariaveis(); }
};

class TImportacaoIsentasOutrasDapiEnt : public TImportacaoIsentasOutrasDapiPadrao {
public:
  void SetDadosIseOut(int prCST) override;
};

}  // namespace escrita
