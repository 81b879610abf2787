#pragma once
// The IPM municipal system's complements of service entries: the document type of an entry
// (OKA_EMP_TMOVSERCABIPM) and the tax situation of each service item (OKA_EMP_TMOVSERIPM), with the
// registries of those codes (OKA_BASE_TTABTIPODOCIPM, OKA_BASE_TTABSITTRIBIPM), which come with the
// database and are only read here. The IPM layout manager stages the complement rows with their
// entries and items; the entry screens show and edit them.

#include <string>

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TCheckBox;
class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;

// ---- registries --------------------------------------------------------------------------------

class TOKA_BASE_TTABTIPODOCIPM : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPODOCIPM, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(TIPODOC)
  KVT_COLUNA_VARIANT(CODCID)
  KVT_COLUNA_STRING(CODTIPODOCEXP)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABTIPODOCIPMMGR : public TOKA_BASE_TTABTIPODOCIPM {
  KVT_CLASS(TOKA_BASE_TTABTIPODOCIPMMGR, TOKA_BASE_TTABTIPODOCIPM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPODOCIPM)
  // Dataset "tbOKA_BASE_TTABTIPODOCIPM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABTIPODOCIPMMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding, the structure only.
  static TOKA_BASE_TTABTIPODOCIPMMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // Every document type.
  void SetConsulta();
  // The document types of a city valid at a reference month (YYYYMM): the city's rows of the
  // greatest reference not after it, else the rows without a city by the same rule.
  void GetConsulta(int prCidade, int prReferencia);
  // The internal type (BDTIPODOC) of an IPM document-type code for a city at a reference month, by
  // the rule above; 0 when none applies.
  static int TipoDocumento(TConexaoBanco& prConexao, int prCidade, const std::string& prCodigoExp, int prReferencia);
};

class TOKA_BASE_TTABSITTRIBIPM : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABSITTRIBIPM, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODSIT)
  KVT_COLUNA_STRING(CODSITEXP)
  KVT_COLUNA_STRING(ABREVIACAO)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABSITTRIBIPMMGR : public TOKA_BASE_TTABSITTRIBIPM {
  KVT_CLASS(TOKA_BASE_TTABSITTRIBIPMMGR, TOKA_BASE_TTABSITTRIBIPM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABSITTRIBIPM)
  // Dataset "TBOKA_BASE_TTABSITTRIBIPM" on "dmYKCadastro" (prCad) or "dmYKConsulta"; every
  // situation loaded.
  static TOKA_BASE_TTABSITTRIBIPMMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// ---- per-entry document type -------------------------------------------------------------------

class TOKA_EMP_TMOVSERCABIPM : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERCABIPM, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(CODCID)
  KVT_COLUNA_VARIANT(TIPODOC)
};

class TOKA_EMP_TMOVSERCABIPMMGR : public TOKA_EMP_TMOVSERCABIPM {
  KVT_CLASS(TOKA_EMP_TMOVSERCABIPMMGR, TOKA_EMP_TMOVSERCABIPM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERCABIPM)
  // Dataset "tbOKA_EMP_TMOVSERCABIPM": "dmYKEmpresaConsulta" without prCad; with it
  // "dmYKEmpresaCadastro", staged with the entries with prIntegracao (field container
  // "fcMOVSERIPMISS").
  static TOKA_EMP_TMOVSERCABIPMMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);

  bool Inicializa() override;
  // The document-type edit -> BDTIPODOC (an empty edit leaves the column as it is).
  void SetDados() override;
  // BDTIPODOC above 0 -> the edit, looked up.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerCabIPM"
  // A cell of BDTIPODOC holding a type above 0 shows "export code - description" of the registry.
  void OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo) override;

  void SetCodigoDocumentoIPM(TEdit_Codigo_Search_KVT* prEdit) { FCodigoDocumentoIPM = prEdit; }
  TEdit_Codigo_Search_KVT* GetCodigoDocumentoIPM() const { return FCodigoDocumentoIPM; }

private:
  TEdit_Codigo_Search_KVT* FCodigoDocumentoIPM = nullptr;  // handed
};

// ---- per-item tax situation --------------------------------------------------------------------

class TOKA_EMP_TMOVSERIPM : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERIPM, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(CODSIT)
  KVT_COLUNA_NOMES(STRING, GetTributaISS, SetTributaISS, "BDTRIBUTAISS")
};

class TOKA_EMP_TMOVSERIPMMGR : public TOKA_EMP_TMOVSERIPM {
  KVT_CLASS(TOKA_EMP_TMOVSERIPMMGR, TOKA_EMP_TMOVSERIPM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERIPM)
  // Dataset "tbOKA_EMP_TMOVSERIPM" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // staged with the items with prIntegracao.
  static TOKA_EMP_TMOVSERIPMMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);

  bool Inicializa() override;
  // A situation above 0 in the edit -> BDCODSIT; the check box -> BDTRIBUTAISS "TRUE"/"FALSE".
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerIPM"
  void ShowGridImportacao(TComponent* prSender) override;
  // After the base's checks: a situation above 0 the review's registry of situations (its lookup
  // list names "BDCODSIT") lacks is reported.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  void SetCODSIT_MGR(TEdit_Codigo_Search_KVT* prEdit) { FCODSIT_MGR = prEdit; }
  void SetTributo(TCheckBox* prCheck) { FTributo = prCheck; }
  // The registry of situations the rows are looked up in (owned: the one held before is freed).
  void SetDAOSitTribIPM(TOKA_BASE_TTABSITTRIBIPMMGR* prDAO);
  TOKA_BASE_TTABSITTRIBIPMMGR* GetDAOSitTribIPM() const { return FDAOSitTribIPM; }

private:
  TEdit_Codigo_Search_KVT* FCODSIT_MGR = nullptr;  // handed
  TCheckBox* FTributo = nullptr;                   // handed
  TOKA_BASE_TTABSITTRIBIPMMGR* FDAOSitTribIPM = nullptr;
};

// The import writer of the item rows: company, entry key and order through the base, then the
// situation (-1: none) and the taxed-by-ISS text ("TRUE"/"FALSE", empty: none).
class TImportacaoLancamentoIMP : public TImportacaoLancamentoItensISSPadrao {
public:
  explicit TImportacaoLancamentoIMP(TComponent* AOwner) : TImportacaoLancamentoItensISSPadrao(AOwner) {}

  void InicializaVariaveis() override;
  // Appends and posts the row (a situation of 0 or more written, the registry attached to the item
  // manager when it has none).
  void SetRegistro() override;
  // The base's, then the situation from column BDCODSIT of the ISS client dataset, and the row.
  void SetDadosItens(int prCodEmp, int prChaveLancamento, int prOrdem) override;
  void SetCODSITLay(int prValor) { FCODSITLay = prValor; }
  int GetCODSITLay() const { return FCODSITLay; }
  void SetTributoISSLay(const std::string& prValor) { FTributoISSLay = prValor; }
  const std::string& GetTributoISSLay() const { return FTributoISSLay; }

private:
  int FCODSITLay = -1;
  std::string FTributoISSLay;
};

}  // namespace escrita
