#pragma once
// Registries the municipal ISS declarations need beside the service entries: legal bases (per
// city) and tax benefits with the per-service-item rows that tie an item to them, the ISS of
// uniprofessional societies and the company's professionals; and how a code-search edit looks a
// code of these registries up.

#include <string>

#include "core/uYKTypes.h"
#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

// ---- legal bases --------------------------------------------------------------------------------------

class TOKA_BASE_TCADBASELEGAL : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCADBASELEGAL, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(CIDADE)
  KVT_COLUNA_STRING(TIPO)
  KVT_COLUNA_INTEGER(NUMERO)
  KVT_COLUNA_INTEGER(ANO)
  KVT_COLUNA_INTEGER(ARTIGO)
  KVT_COLUNA_STRING(INCISO)
  KVT_COLUNA_STRING(PARAGRAFO)
  KVT_COLUNA_STRING(ALINEA)
  KVT_COLUNA_STRING(ABREVIATURA)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TCADBASELEGALMGR : public TOKA_BASE_TCADBASELEGAL {
  KVT_CLASS(TOKA_BASE_TCADBASELEGALMGR, TOKA_BASE_TCADBASELEGAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADBASELEGAL)
  static TOKA_BASE_TCADBASELEGALMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TCADBASELEGALMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The legal bases meeting the condition (every one when it is empty), ordered by number.
  void GetBaseLegal(const TTextoSQL& prCondicao = TTextoSQL());
  // A new number from the application server (the highest of a block of prQtdChave).
  int GetChaveServidor(int prChave, int prQtdChave);
};

// ---- tax benefits -------------------------------------------------------------------------------------

class TOKA_BASE_TBENEFICIOFISCAL : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TBENEFICIOFISCAL, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEMBENEFICIO)
  KVT_COLUNA_STRING(CODBENEFICIO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(LEI)
  KVT_COLUNA_STRING(RESUMO)
  KVT_COLUNA_STRING(COMENTARIO)
};

class TOKA_BASE_TBENEFICIOFISCALMGR : public TOKA_BASE_TBENEFICIOFISCAL {
  KVT_CLASS(TOKA_BASE_TBENEFICIOFISCALMGR, TOKA_BASE_TBENEFICIOFISCAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TBENEFICIOFISCAL)
  static TOKA_BASE_TBENEFICIOFISCALMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TBENEFICIOFISCALMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // Every tax benefit.
  void GetBeneficioFiscal();
};

// ---- uniprofessional societies --------------------------------------------------------------------------

// Kinds of calculation of a society row.
enum TTipoCalculoISSUni : int { tcuFuncionario, tcuFaixa };

class TOKA_BASE_TSOCIEDADE_IS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TSOCIEDADE_IS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(PERIODO)
  KVT_COLUNA_NOMES(INTEGER, GetFUNC_DE, SetFUNC_DE, "BDFUNC_DE")
  KVT_COLUNA_NOMES(INTEGER, GetFUNC_ATE, SetFUNC_ATE, "BDFUNC_ATE")
  KVT_COLUNA_STRING(HABILITADOS)
  void SetHABILITADOS_Bool(bool prValor) { SetHABILITADOS(prValor ? "TRUE" : "FALSE"); }
  bool GetHABILITADOS_Bool() { return GetHABILITADOS() == "TRUE"; }
  KVT_COLUNA_INTEGER(TPCALCULO)
  KVT_COLUNA_CURRENCY(BASEISS)
  KVT_COLUNA_CURRENCY(VALORISS)
  // "FUNCIONÁRIO" (per professional), "FAIXA" (per band), "" for another kind.
  static std::string GetDescricaoTipoCalculo(int prTipo);
};

class TOKA_BASE_TSOCIEDADE_ISMGR : public TOKA_BASE_TSOCIEDADE_IS {
  KVT_CLASS(TOKA_BASE_TSOCIEDADE_ISMGR, TOKA_BASE_TSOCIEDADE_IS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TSOCIEDADE_IS)
  static TOKA_BASE_TSOCIEDADE_ISMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TSOCIEDADE_ISMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodCid, int prChave, int prQtdChave);
};

class TOKA_EMP_TCADFUNCIONARIO_IS : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCADFUNCIONARIO_IS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(NOME)
  KVT_COLUNA_INTEGER(TIPOLAN)
  KVT_COLUNA_STRING(CPF)
  KVT_COLUNA_STRING(HABILITADO)
  void SetHABILITADO_Bool(bool prValor) { SetHABILITADO(prValor ? "TRUE" : "FALSE"); }
  bool GetHABILITADO_Bool() { return GetHABILITADO() == "TRUE"; }
  KVT_COLUNA_INTEGER(ESCOLARIDADE)
  KVT_COLUNA_DATA(DATAADMISSAO)
  KVT_COLUNA_DATA(DATADESLIGAMENTO)
};

class TOKA_EMP_TCADFUNCIONARIO_ISMGR : public TOKA_EMP_TCADFUNCIONARIO_IS {
  KVT_CLASS(TOKA_EMP_TCADFUNCIONARIO_ISMGR, TOKA_EMP_TCADFUNCIONARIO_IS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADFUNCIONARIO_IS)
  static TOKA_EMP_TCADFUNCIONARIO_ISMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TCADFUNCIONARIO_ISMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
};

// ---- per-service-item rows --------------------------------------------------------------------------------

class TOKA_EMP_TBASELEGALISS : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TBASELEGALISS, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODBASELEGAL)
};

class TOKA_EMP_TBASELEGALISSMGR : public TOKA_EMP_TBASELEGALISS {
  KVT_CLASS(TOKA_EMP_TBASELEGALISSMGR, TOKA_EMP_TBASELEGALISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBASELEGALISS)
  ~TOKA_EMP_TBASELEGALISSMGR() override;
  static TOKA_EMP_TBASELEGALISSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TBASELEGALISSMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // Item key, then the legal basis of the edit when it is above 0 (else the stored one stays).
  void SetDados() override;
  // A stored legal basis above 0 goes to the edit, which looks it up.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerItensBaseLegal"
  void SetCODBASELEGALMGR(TEdit_Codigo_Search_KVT* prEdit) { FCODBASELEGAL_MGR = prEdit; }
  TEdit_Codigo_Search_KVT* GetCODBASELEGAL_MGR() const { return FCODBASELEGAL_MGR; }

private:
  TEdit_Codigo_Search_KVT* FCODBASELEGAL_MGR = nullptr;
};

class TOKA_EMP_TBENEFICIOFISCALISS : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TBENEFICIOFISCALISS, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMBENEFICIO)
};

class TOKA_EMP_TBENEFICIOFISCALISSMGR : public TOKA_EMP_TBENEFICIOFISCALISS {
  KVT_CLASS(TOKA_EMP_TBENEFICIOFISCALISSMGR, TOKA_EMP_TBENEFICIOFISCALISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBENEFICIOFISCALISS)
  ~TOKA_EMP_TBENEFICIOFISCALISSMGR() override;
  static TOKA_EMP_TBENEFICIOFISCALISSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TBENEFICIOFISCALISSMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerItensBeneficioFiscal"
  void SetCODBENEFICIOFISCAL_MGR(TEdit_Codigo_Search_KVT* prEdit) { FCODBENEFICIOFISCAL_MGR = prEdit; }
  TEdit_Codigo_Search_KVT* GetCODBENEFICIOFISCAL_MGR() const { return FCODBENEFICIOFISCAL_MGR; }

private:
  TEdit_Codigo_Search_KVT* FCODBENEFICIOFISCAL_MGR = nullptr;
};

// ---- code searches of these registries ----------------------------------------------------------------------

// How a code-search edit of one of these kinds looks a code up: the statement that finds the row
// (the code goes in as a number; the company for per-company registries), the column shown as
// its description and the message of a code that is not registered.
struct TPesquisaRegistroISS {
  TTextoSQL (*Consulta)(int prCodigo, int prEmpresa) = nullptr;
  const char* CampoDescricao = "";
  const char* Mensagem = "";
};

// The search of a kind: tcBaseLegal, tcBeneficioFiscal, tcUniprofissional, tcFuncionariosUni,
// tcFactoring; nullptr for other kinds.
const TPesquisaRegistroISS* GetPesquisaRegistroISS(TTypeCodeYK prTipo);

// Runs the search of prTipo for prCodigo on prDAO: true with the description when a row is found;
// false with the kind's message otherwise (and for a kind without search, with an empty message).
bool PesquisaRegistroISS(TTypeCodeYK prTipo, TDAOFactory& prDAO, int prCodigo, int prEmpresa,
                         std::string& prDescricao, std::string& prMensagem);

}  // namespace escrita
