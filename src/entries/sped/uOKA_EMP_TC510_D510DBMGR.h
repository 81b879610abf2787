#pragma once
// Convênio 115 item complements of outgoing product lines, one row per product line: C510 (energy
// and gas, OKA_EMP_TENEGAS, with the return mark) and D510 (communication and telecom,
// OKA_EMP_TENETELE): the item's classification and revenue indicator. The managers copy the rows
// staged by a bulk import themselves, under the exit's final key.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCheckBox;
class TComboBox;
class TEdit_Codigo_Search_KVT;

class TOKA_EMP_TC510_D510 : public TDadosComplementaresPadraoProdutoSpedDBMGR {
  KVT_CLASS(TOKA_EMP_TC510_D510, TDadosComplementaresPadraoProdutoSpedDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDBMGR)

  // The classification code: an integer, or Null when there is none.
  KVT_COLUNA_VARIANT(CODCLAENETEL)
  // Revenue indicator: the index of the screen's combo.
  KVT_COLUNA_INTEGER(INDREC)
  // C510 only: true only for the text "TRUE" in any letter case; written as "TRUE" or "FALSE".
  bool GetDEVOLUCAO();
  void SetDEVOLUCAO(bool prValor);

  bool Inicializa() override;
};

class TOKA_EMP_TC510_D510MGR : public TOKA_EMP_TC510_D510 {
  KVT_CLASS(TOKA_EMP_TC510_D510MGR, TOKA_EMP_TC510_D510)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC510_D510)

  // Clears the three controls and the flag.
  bool Inicializa() override;
  // Copies the session's staged rows whose exit and product line are stored, and whose staged exit
  // has no notice of the session, into the table under the exit's final key (BDEDITCHAVE): the
  // complements those exits had are replaced. A failed copy shows the database's reason, changes
  // nothing and answers false, and the delete step then removes nothing: the staged rows stay.
  bool GravaTemporarioNaBase() override;
  // The session's staged rows of exits that are stored and not under review (empty after a failed
  // copy).
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // Screen -> row: keys (0 for an empty edit), classification (empty when blank), revenue index and,
  // for C510, the return mark. Posts.
  void SetDados() override;
  // Row -> screen, when the table has rows.
  void CarregarDados() override;

  void SetCODCLAENETEL_MGR(TEdit_Codigo_Search_KVT* p) { FCODCLAENETEL_MGR = p; }
  TEdit_Codigo_Search_KVT* GetCODCLAENETEL_MGR() const { return FCODCLAENETEL_MGR; }
  void SetINDREC_MGR(TComboBox* p) { FINDREC_MGR = p; }
  TComboBox* GetINDREC_MGR() const { return FINDREC_MGR; }
  void SetDEVOLUCAO_MGR(TCheckBox* p) { FDEVOLUCAO_MGR = p; }
  TCheckBox* GetDEVOLUCAO_MGR() const { return FDEVOLUCAO_MGR; }
  void setModelo(int p) { FModelo = p; }
  int GetModelo() const { return FModelo; }

protected:
  // The unit of the class: "uOKA_EMP_TC510DBMGR" marks the C510 variant (the one with returns).
  virtual std::string NomeUnidade() const = 0;
  bool VarianteC510() const { return NomeUnidade() == "uOKA_EMP_TC510DBMGR"; }

private:
  TEdit_Codigo_Search_KVT* FCODCLAENETEL_MGR = nullptr;
  TComboBox* FINDREC_MGR = nullptr;
  TCheckBox* FDEVOLUCAO_MGR = nullptr;
  int FModelo = 0;
  bool FFalhaCopia = false;
};

class TOKA_EMP_TC510MGR : public TOKA_EMP_TC510_D510MGR {
  KVT_CLASS(TOKA_EMP_TC510MGR, TOKA_EMP_TC510_D510MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC510_D510MGR)
  // OKA_EMP_TENEGAS (TMP_OKA_EMP_TENEGAS_TEMP with prHugeFileForTpIntegracao, packets of 2000),
  // dataset "tbOKA_EMP_TENEGAS"; post mode 1 with prIntegracao, else 2 with no numbered column.
  static TOKA_EMP_TC510MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                      bool prHugeFileForTpIntegracao);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;

protected:
  std::string NomeUnidade() const override { return "uOKA_EMP_TC510DBMGR"; }
};

class TOKA_EMP_TD510MGR : public TOKA_EMP_TC510_D510MGR {
  KVT_CLASS(TOKA_EMP_TD510MGR, TOKA_EMP_TC510_D510MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC510_D510MGR)
  // As C510 over OKA_EMP_TENETELE; also tree aggregation type 2.
  static TOKA_EMP_TD510MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                      bool prHugeFileForTpIntegracao);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;

protected:
  std::string NomeUnidade() const override { return "uOKA_EMP_TD510DBMGR"; }
};

}  // namespace escrita
