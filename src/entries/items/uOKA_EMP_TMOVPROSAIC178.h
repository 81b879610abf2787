#pragma once
// IPI class quantities (C178) of outgoing product lines (OKA_EMP_TMOVPROSAIC178): the IPI class,
// the value per unit and the quantity of units, one row per product line.

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;

class TOKA_EMP_TMOVPROSAIC178 : public TDadosComplementaresPadraoProdutoSpedDBMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIC178, TDadosComplementaresPadraoProdutoSpedDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDBMGR)

  KVT_COLUNA_INTEGER(ORDEMCLAIPI)
  KVT_COLUNA_FLOAT(VLRUNIDADE)
  KVT_COLUNA_FLOAT(QTDUNIDADE)
};

class TOKA_EMP_TMOVPROSAIC178MGR : public TOKA_EMP_TMOVPROSAIC178 {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIC178MGR, TOKA_EMP_TMOVPROSAIC178)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROSAIC178)

  // Table OKA_EMP_TMOVPROSAIC178 (its session table with prHugeFileForTpIntegracao during imports,
  // packets of 2000), dataset "tbOKA_EMP_TMOVPROSAIC178"; in memory outside imports, post mode 1
  // during them (without a session table on the empty structure with the class code and name).
  static TOKA_EMP_TMOVPROSAIC178MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                               bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  // The screen into the line's row (the row is appended when the manager holds none and edited
  // when it is only browsed); the key edits that hold no value write 0. Posts.
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;
  // Staged rows are copied by the commit of the exits session.
  bool GravaTemporarioNaBase() override { return true; }

  void ShowGridImportacao(TComponent* prSender);
  static void ClickC178(TComponent* prSender, TDAOFactory* prMaster);

  void SetORDEMCLAIPI_MGR(TEdit_Codigo_Search_KVT* p) { FORDEMCLAIPI_MGR = p; }
  TEdit_Codigo_Search_KVT* GetORDEMCLAIPI_MGR() const { return FORDEMCLAIPI_MGR; }
  void SetVLRUNIDADE_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRUNIDADE_MGR = p; }
  TEdit_Numerico_Padrao_KVT* GetVLRUNIDADE_MGR() const { return FVLRUNIDADE_MGR; }
  void SetQTDUNIDADE_MGR(TEdit_Numerico_Padrao_KVT* p) { FQTDUNIDADE_MGR = p; }
  TEdit_Numerico_Padrao_KVT* GetQTDUNIDADE_MGR() const { return FQTDUNIDADE_MGR; }

private:
  TEdit_Codigo_Search_KVT* FORDEMCLAIPI_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRUNIDADE_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FQTDUNIDADE_MGR = nullptr;
};

}  // namespace escrita
