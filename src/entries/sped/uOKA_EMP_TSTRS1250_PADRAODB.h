#pragma once
// ICMS-ST reimbursement records of the EFD register family 1250 (C180, C181, C185, C186, C380 and
// C480): the columns every member table has, the screen manager they share and the binding every
// member's manager follows. The unit values are double precision, stored as typed or imported:
// nothing here derives, recalculates or deletes them.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;

// The common columns (one getter and one setter each, of the column's name).
class TOKA_EMP_TSTRS1250_PADRAODB : public TDadosComplementaresPadraoProdutoSpedDBMGR {
  KVT_CLASS(TOKA_EMP_TSTRS1250_PADRAODB, TDadosComplementaresPadraoProdutoSpedDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDBMGR)

  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODMOTIVO)
  KVT_COLUNA_FLOAT(QTDCONVERTIDA)
  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_FLOAT(VLRUNICONVERTIDO)
  KVT_COLUNA_FLOAT(VLRUNITICMSOP)
  KVT_COLUNA_FLOAT(VLRUNITICMSEFETIVO)
  KVT_COLUNA_FLOAT(VLRUNITICMSOPESTOQUE)
  KVT_COLUNA_FLOAT(VLRUNITICMSSTESTOQUE)
  KVT_COLUNA_FLOAT(VLRUNITFCPSTESTOQUE)
  KVT_COLUNA_FLOAT(VLRUNITICMSSTRESTITUIR)
  KVT_COLUNA_FLOAT(VLRUNITFCPSTRESTITUIR)
  KVT_COLUNA_FLOAT(VLRUNITICMSSTCOMPLEMENTAR)
  KVT_COLUNA_FLOAT(VLRUNITFCPSTCOMPLEMENTAR)
  KVT_COLUNA_INTEGER(TIPOLANCAMENTO)
};

// The value columns shown by the screen, in the order of the numeric edits.
inline constexpr int cQtdValores1250 = 11;

class TOKA_EMP_TSTRS1250_PADRAOMGR : public TOKA_EMP_TSTRS1250_PADRAODB {
  KVT_CLASS(TOKA_EMP_TSTRS1250_PADRAOMGR, TOKA_EMP_TSTRS1250_PADRAODB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAODB)
  ~TOKA_EMP_TSTRS1250_PADRAOMGR() override;

  bool Inicializa() override;
  // Master screen -> complement screen: the keys and product above 0 (each looked up), then, for a
  // current row that is not being inserted, the reason, the value columns and the unit above 0.
  void CarregarDados() override;
  // The master screen's keys above 0 into the row (appended when there is none), then posted. A key
  // edit that is empty keeps what the row holds; the product edit is taken under the same test.
  void SetDados() override;
  // The abbreviation of a unit of measure with its first comma removed; "" for an unknown code.
  std::string RetornaUniMed(int prCodUniMed);
  // "Não há dados a serem importados!" without rows, else the review grid "TfrImportacaoGrid_Reg1250".
  void ShowGridImportacao(TComponent* prSender);
  // Review button of the member's rows under prDAOMaster (a product line, or an ECF item for C480):
  // nothing in the base.
  virtual void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster);

  // Screen links (handed by the screen, not owned).
  void SetCODEMP_MGR(TEdit_Codigo_Search_KVT* p) { FCODEMP_MGR = p; }
  TEdit_Codigo_Search_KVT* GetCODEMP_MGR() const { return FCODEMP_MGR; }
  void SetCHAVE_MGR(TCustomEdit* p) { FCHAVE_MGR = p; }
  TCustomEdit* GetCHAVE_MGR() const { return FCHAVE_MGR; }
  void SetORDEM_MGR(TCustomEdit* p) { FORDEM_MGR = p; }
  TCustomEdit* GetORDEM_MGR() const { return FORDEM_MGR; }
  void SetORDEMPROD_MGR(TCustomEdit* p) { FORDEMPROD_MGR = p; }
  TCustomEdit* GetORDEMPROD_MGR() const { return FORDEMPROD_MGR; }
  void SetCODPROD_MGR(TEdit_Codigo_Search_KVT* p) { FCODPROD_MGR = p; }
  TEdit_Codigo_Search_KVT* GetCODPROD_MGR() const { return FCODPROD_MGR; }
  void SetCODMOTIVO_MGR(TCustomEdit* p) { FCODMOTIVO_MGR = p; }
  TCustomEdit* GetCODMOTIVO_MGR() const { return FCODMOTIVO_MGR; }
  void SetCODUNIMED_MGR(int p) { FCODUNIMED_MGR = p; }
  int GetCODUNIMED_MGR() const { return FCODUNIMED_MGR; }
  void setEditCODPROD(TEdit_Codigo_Search_KVT* p) { FEditCODPROD = p; }
  TEdit_Codigo_Search_KVT* getEditCODPROD() const { return FEditCODPROD; }

#define KVT_LIGACAO_VALOR_1250(Nome, Indice)                                      \
  void Set##Nome##_MGR(TEdit_Numerico_Padrao_KVT* p) { FValores_MGR[Indice] = p; } \
  TEdit_Numerico_Padrao_KVT* Get##Nome##_MGR() const { return FValores_MGR[Indice]; }
  KVT_LIGACAO_VALOR_1250(QTDCONVERTIDA, 0)
  KVT_LIGACAO_VALOR_1250(VLRUNICONVERTIDO, 1)
  KVT_LIGACAO_VALOR_1250(VLRUNITICMSOP, 2)
  KVT_LIGACAO_VALOR_1250(VLRUNITICMSEFETIVO, 3)
  KVT_LIGACAO_VALOR_1250(VLRUNITICMSOPESTOQUE, 4)
  KVT_LIGACAO_VALOR_1250(VLRUNITICMSSTESTOQUE, 5)
  KVT_LIGACAO_VALOR_1250(VLRUNITFCPSTESTOQUE, 6)
  KVT_LIGACAO_VALOR_1250(VLRUNITICMSSTRESTITUIR, 7)
  KVT_LIGACAO_VALOR_1250(VLRUNITFCPSTRESTITUIR, 8)
  KVT_LIGACAO_VALOR_1250(VLRUNITICMSSTCOMPLEMENTAR, 9)
  KVT_LIGACAO_VALOR_1250(VLRUNITFCPSTCOMPLEMENTAR, 10)
#undef KVT_LIGACAO_VALOR_1250

protected:
  // C180 and C186 show only quantity, converted unit value and own-operation ICMS.
  virtual bool MostraValoresEstoque() const { return true; }
  // C180 has no reason.
  virtual bool TemMotivo() const { return true; }
  // C480 hangs off an ECF item: its load skips item order, product order and product.
  virtual bool ChavesDeProduto() const { return true; }
  // Whether the table has a current row that is not being inserted.
  bool TemLinhaAtual();
  // The review button of a member (Click1250): its manager aggregated under the master, reloaded on
  // the session rows of the master row when it stages them, then its grid.
  void ClickMembro1250(TComponent* prSender, TDAOFactory* prDAOMaster, const char* prCampoOrdem1,
                       const char* prCampoOrdem2);

  TEdit_Codigo_Search_KVT* FCODEMP_MGR = nullptr;
  TCustomEdit* FCHAVE_MGR = nullptr;
  TCustomEdit* FORDEM_MGR = nullptr;
  TCustomEdit* FORDEMPROD_MGR = nullptr;
  TEdit_Codigo_Search_KVT* FCODPROD_MGR = nullptr;
  TCustomEdit* FCODMOTIVO_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FValores_MGR[cQtdValores1250] = {};
  int FCODUNIMED_MGR = 0;
  TEdit_Codigo_Search_KVT* FEditCODPROD = nullptr;
};

// Binding of a member (every member's CreateMgr): its table, or its session table with prHugeFile;
// "dmYKEmpresaCadastro" with prCad, else "dmYKEmpresaConsulta"; dataset "tb" + table; post mode 1
// with prIntegracao, else 2 numbered by prCampoOrdem; every row loaded, tree aggregation type 2. In
// import mode a session in packets of 2000 or the empty structure prSelectVazio.
struct TLigacaoMembro1250 {
  const char* Tabela;
  const char* CampoOrdem;
  std::string SelectVazio;  // empty: "select T.* from T where bdCODEMP is null"
};
void LigaMembro1250(TOKA_EMP_TSTRS1250_PADRAOMGR* prMgr, bool prIntegracao, bool prHugeFile,
                    const TLigacaoMembro1250& prLigacao);

template <class T>
T* CriaMembro1250(TComponent* prOwner, bool prCad, bool prIntegracao, bool prHugeFile,
                  const TLigacaoMembro1250& prLigacao) {
  const bool wHuge = prIntegracao && prHugeFile;
  const std::string wTabela = prLigacao.Tabela;
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                    "tb" + wTabela, wHuge ? TDAOFactory::NomeTabelaSessao(wTabela) : wTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory,
                                    prIntegracao ? std::string() : std::string(prLigacao.CampoOrdem));
  LigaMembro1250(w, prIntegracao, wHuge, prLigacao);
  return w;
}

// The structure binding of a member (CreateMgrFirst0): the physical table in post mode 3.
template <class T>
T* CriaMembro1250First0(TComponent* prOwner, bool prCad, const char* prTabela) {
  const std::string wTabela = prTabela;
  return TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + wTabela,
                                 wTabela, 0, tpFirst0, "");
}

}  // namespace escrita
