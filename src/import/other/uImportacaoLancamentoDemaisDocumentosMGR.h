#pragma once
// The import of other-document entries (the operations of register F100) from the standard entry
// layout: one entry per line, with its withholding row and its factoring row; the codes of the line
// (operation indicator, document type, PIS and COFINS CST, credit base, account, revenue codes,
// nature of withholding) are translated through the module's tables into the keys the entry stores.
// Unattended runs confirm through the review utility; interactive ones open the host's review tree.

#include <map>
#include <string>

#include "import/other/uImportacaoLancamentoPadraoMGR.h"

namespace escrita {

class TOKA_EMP_TMOVDEMAISDOC_F100MGR;
class TOKA_EMP_TMOVDEMRETMGR;
class TOKA_EMP_TCALCOPFACTORING_F100MGR;
class TImportacaoDemaisDocumentos;
class TMovParDemDocMGR;

class TImportacaoLancamentoDemaisDocumentosMGR : public TImportacaoLancamentoPadraoMGR {
  KVT_CLASS(TImportacaoLancamentoDemaisDocumentosMGR, TImportacaoLancamentoPadraoMGR)

public:
  explicit TImportacaoLancamentoDemaisDocumentosMGR(TComponent* prOwner);
  ~TImportacaoLancamentoDemaisDocumentosMGR() override;
  static TImportacaoLancamentoDemaisDocumentosMGR* CreateMgr(TComponent* prOwner) {
    return new TImportacaoLancamentoDemaisDocumentosMGR(prOwner);
  }

  TOKA_EMP_TMOVDEMAISDOC_F100MGR* GetLancamentoDAO() const { return FDemaisDocDAO; }
  // Whether the review confirmed the run's rows (unattended runs).
  bool GetConfirmado() const { return FConfirmado; }

  // The account of the text of column 54 in chart prPlano (0: none): a text of digits only, of at
  // most 6 characters, is the account number; any other text is the reduced code, else the
  // nickname; a longer text of digits is not looked up.
  static int ContaDoTexto(int prPlano, const std::string& prTexto);

protected:
  void CriaDAONodos() override;
  void DefineCdsFieldsLancamento() override;
  void SetListaPosicaoCampos() override;
  bool AgrupaLinhas() const override { return false; }
  bool LancamentoJaGravado() override;
  void SetCamposLancamentoDAO() override;
  // No item: the entry's withholding row, then its factoring row.
  void SetDadosItemLancamentoDAO() override;
  bool GerarRetencaoDAO() override { return true; }
  void SetCamposRetencaoDAO() override;
  // The automatic installments of the run's entries, by the company's payment plan.
  void SetDadosFinais() override;
  void ChamaProcessoTreeView() override;

private:
  void AvisaParticipanteNaoCadastrado();
  void SetCamposFactoringDAO();
  // The first column of the first row of a query of a code table (Null: none).
  static Variant Consulta(const std::string& prSQL);

  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FDemaisDocDAO = nullptr;
  TOKA_EMP_TMOVDEMRETMGR* FRetencaoDemaisDAO = nullptr;
  TOKA_EMP_TCALCOPFACTORING_F100MGR* FFactoringDAO = nullptr;
  TMovParDemDocMGR* FParcelasDAO = nullptr;
  TImportacaoDemaisDocumentos* FImportacaoDemais = nullptr;
  bool FConfirmado = false;
  // The company's chart of accounts, read once per run (-1: not read).
  int FPlanoEmpresa = -1;
  // The kind of revenue nature by "company.YYYYMM" (-1: none).
  std::map<std::string, int> FTiposNatRec;
};

}  // namespace escrita
