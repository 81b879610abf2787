#pragma once
// Analytical totals C590 (energy, water and gas documents) and D590 (communication documents) of
// entry items: OKA_EMP_TC590TOTENT and OKA_EMP_TD590TOTENT (floating-point amounts) and
// OKA_EMP_TC590TOTSAI (fixed-point amounts, staged in bulk imports and copied by the exits commit).

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TComboBox_Loockup_Padrao_KVT;

// The columns common to the three tables, amounts as double.
class TOKA_EMP_TPADRAO590TOTENT : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TPADRAO590TOTENT, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  bool Inicializa() override { return TDAOFactoryLancamentoItens_YKMGR::Inicializa(); }

  KVT_COLUNA_INTEGER(ORDEMTOT)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLROPERACAO)
  KVT_COLUNA_FLOAT(BCICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
  KVT_COLUNA_FLOAT(VLRNTRIBICMS)
};

class TOKA_EMP_TPADRAO590TOTENTMGR : public TOKA_EMP_TPADRAO590TOTENT {
  KVT_CLASS(TOKA_EMP_TPADRAO590TOTENTMGR, TOKA_EMP_TPADRAO590TOTENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPADRAO590TOTENT)
  bool Inicializa() override { return TOKA_EMP_TPADRAO590TOTENT::Inicializa(); }

protected:
  // "Não há dados a serem importados!" without rows; else the review grid prTela with this manager.
  void AbreGridImportacao(TComponent* prSender, const std::string& prTela);
  // The host screen prTela, only while the entry is being edited or added.
  void AbreTela(TComponent* prSender, const std::string& prTela);
  // The review action: the manager of class prClasse aggregated under prDocumento, positioned on the
  // document's row, shows its grid; without one, or without rows, the information message.
  static void ClickTotais(TComponent* prSender, TDAOFactory* prDocumento, std::string_view prClasse);
};

class TOKA_EMP_TC590TOTENT : public TOKA_EMP_TPADRAO590TOTENTMGR {
  KVT_CLASS(TOKA_EMP_TC590TOTENT, TOKA_EMP_TPADRAO590TOTENTMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPADRAO590TOTENTMGR)
  KVT_COLUNA_FLOAT(BCICMSST)
  KVT_COLUNA_FLOAT(VLRICMSST)
};

class TOKA_EMP_TC590TOTENTMGR : public TOKA_EMP_TC590TOTENT {
  KVT_CLASS(TOKA_EMP_TC590TOTENTMGR, TOKA_EMP_TC590TOTENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC590TOTENT)
  static TOKA_EMP_TC590TOTENTMGR* CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao = false);
  // "TfrLancamentoC590".
  void Show(TComponent* prSender);
  // "TfrImportacaoGrid_C590Ent".
  void ShowGridImportacao(TComponent* prSender);
  static void ClickC590(TComponent* prSender, TDAOFactory* prDAOMaster);
};

class TOKA_EMP_TD590TOTENT : public TOKA_EMP_TPADRAO590TOTENTMGR {
  KVT_CLASS(TOKA_EMP_TD590TOTENT, TOKA_EMP_TPADRAO590TOTENTMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPADRAO590TOTENTMGR)
  KVT_COLUNA_FLOAT(BCICMSUF)
  KVT_COLUNA_FLOAT(VLRICMSUF)
};

class TOKA_EMP_TD590TOTENTMGR : public TOKA_EMP_TD590TOTENT {
  KVT_CLASS(TOKA_EMP_TD590TOTENTMGR, TOKA_EMP_TD590TOTENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD590TOTENT)
  ~TOKA_EMP_TD590TOTENTMGR() override { FModelo = nullptr; }
  static TOKA_EMP_TD590TOTENTMGR* CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao = false);
  bool Inicializa() override;
  // "TfrLancamentoD590".
  void Show(TComponent* prSender);
  // "TfrImportacaoGrid_D590Ent".
  void ShowGridImportacao(TComponent* prSender);
  static void ClickD590(TComponent* prSender, TDAOFactory* prDaoMaster);

  // The entry's model combo (handed, not owned).
  void setModelo(TComboBox_Loockup_Padrao_KVT* prModelo) { FModelo = prModelo; }
  TComboBox_Loockup_Padrao_KVT* getModelo() const { return FModelo; }

private:
  TComboBox_Loockup_Padrao_KVT* FModelo = nullptr;
};

// Outgoing C590: every column with its own accessors, amounts and rate as currency.
class TOKA_EMP_TC590TOTSAI : public TOKA_EMP_TPADRAO590TOTENTMGR {
  KVT_CLASS(TOKA_EMP_TC590TOTSAI, TOKA_EMP_TPADRAO590TOTENTMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPADRAO590TOTENTMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMTOT)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLROPERACAO)
  KVT_COLUNA_CURRENCY(BCICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(BCICMSST)
  KVT_COLUNA_CURRENCY(VLRICMSST)
  KVT_COLUNA_CURRENCY(VLRNTRIBICMS)
};

class TOKA_EMP_TC590TOTSAIMGR : public TOKA_EMP_TC590TOTSAI {
  KVT_CLASS(TOKA_EMP_TC590TOTSAIMGR, TOKA_EMP_TC590TOTSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC590TOTSAI)
  static TOKA_EMP_TC590TOTSAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao = false,
                                            bool prIntegracao = false);
  // AdicionarListaDAOConsulta (the framework's): adds this manager to its consultation list unless an
  // object of its class is there already.
  // "TfrLancamentoC590".
  void Show(TComponent* prSender);
  // "TfrImportacaoGrid_C590Ent", as for incoming entries.
  void ShowGridImportacao(TComponent* prSender);
  static void ClickC590(TComponent* prSender, TDAOFactory* prDAOMaster);

  // Staged rows reach OKA_EMP_TC590TOTSAI through the exits commit, under the exit's final key, and
  // are emptied by it: nothing to copy or delete here.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  std::string GetSQLInconsistencias() override { return std::string(); }
};

}  // namespace escrita
