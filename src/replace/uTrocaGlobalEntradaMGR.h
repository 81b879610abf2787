#pragma once
// The global replace of incoming goods entries: beside the goods pairs, the entry date (entries
// issued up to the new date take it, and their postings are written again on it) and the FUNDAP
// flag of Espírito Santo.

#include <string>

#include "platform/rtl/DateTime.h"
#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"

namespace escrita {

class TImportacaoDifAliqPadrao;
class TImportacaoDifAliqPR;
class TUtilImportacao_Padrao_Treeview;

// The FUNDAP pair: "0" FUNDAP ('TRUE'), any other choice not FUNDAP ('FALSE'); an empty de stands
// for entries without a value.
class TTrocaDadosES {
public:
  TParTroca FFUNDAP;
  // Appends the FUNDAP statement over the entries of prWhere (nothing when the texts are equal).
  void AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prWhere) const;
};

class TTrocaGlobalEntradaMGR : public TTrocaGlobalLancamentoEntSaiMGR {
  KVT_CLASS(TTrocaGlobalEntradaMGR, TTrocaGlobalLancamentoEntSaiMGR)

public:
  using TTrocaGlobalLancamentoEntSaiMGR::TTrocaGlobalLancamentoEntSaiMGR;

  static TTrocaGlobalEntradaMGR* CreateMgr(TComponent* prOwner);

  // The new entry date (empty: not requested).
  TDateTime FDataEntradaPara;
  TTrocaDadosES FDadosES;
  // The CST of PIS and of COFINS of the utility documents' complement (C500), as the CST tables
  // show them ("50", "70"); entries of models 6, 28 and 29 without the complement get one first
  // (as for the credit-base nature of the notes, which reaches the C500 too).
  TParTroca FCSTPISNF, FCSTCOFINSNF;
  // The type 2134 of the product lines (an index; below 1 stands for 0, an empty de for 0 or none).
  TParTroca FTipo2134;

  // ---- import batch ----
  // The writers of the rate differential of the import (single base and double base; not owned)
  // and the import's review: an item of the batch whose nature is replaced loses its differential
  // rows and the entry its automatic C195/C197 rows, and, when the new nature generates the
  // differential, the writer set (the double base first) writes them again. Without the review
  // nothing of it is done.
  void SetImportacaoDifAliq(TImportacaoDifAliqPadrao* prDifAliq) { FImportacaoDifAliq = prDifAliq; }
  void SetImportacaoDifAliqPR(TImportacaoDifAliqPR* prDifAliqPR) { FImportacaoDifAliqPR = prDifAliqPR; }
  void SetImportacao_TreeView(TUtilImportacao_Padrao_Treeview* prRevisao) { FImportacao_TreeView = prRevisao; }

  // ---- import session ----
  // The run over the incoming entries an import staged in session prSessao (TMP_OKA_EMP_TMOVENT_TEMP
  // and its children), before the import's confirmation writes them: the CST of PIS and COFINS of
  // the C500, those of the notes (D100, D500), the credit-base nature and the account of the notes
  // (D100, D500, C500) and the type 2134 of the product lines, of the session's entries of the
  // company and period, in the session tables only (a stored entry with the key of a staged one is
  // never reached; no complement row is made). Any other pair (the entry date and FUNDAP among
  // them) is refused with its line. Answers whether the run went through ("Troca realizada com
  // sucesso!" in GetMensagem).
  bool ExecuteSessaoImportacao(int prSessao);

protected:
  void AlteraProdutos(TDAOFactory& prMovimento, TDAOFactory& prProdutos) override;
  void AjustaDiferencialAliquota(TDAOFactory& prMovimento, TDAOFactory& prItens) override;
  // The differential rows of item (company, key, order) of the batch go, and, with prGera, the
  // writer writes them again from the item (single base) or from its product lines (double base).
  void GerarDiferencialAliquota(TDAOFactory& prMovimento, TDAOFactory& prItens, bool prGera);
  void GerarDiferencialAliquotaPR(TDAOFactory& prMovimento, TDAOFactory& prItens, bool prGera);

  // The entry date moves the postings: the user is asked before anything is built ("&Não": the run
  // is not applied).
  void BeforeExecute() override;
  void ScriptMercadorias() override;

private:
  // Column prColuna of the utility documents' complement (C500) set to prPara where it holds prDe
  // (empty: 0 or none), after the complement rows the documents of its models lack.
  void ScriptC500(const char* prColuna, const std::string& prDe, const std::string& prPara, const std::string& prOnde);
  bool DeveRecontabilizar() const override;
  // Beside the differential rows, the GIA-SP occurrence links of the replaced items go when the new
  // nature does not generate the differential.
  void DeleteLancamentoAuxiliares(const std::string& prSufixo) override;

  TImportacaoDifAliqPadrao* FImportacaoDifAliq = nullptr;
  TImportacaoDifAliqPR* FImportacaoDifAliqPR = nullptr;
  TUtilImportacao_Padrao_Treeview* FImportacao_TreeView = nullptr;
};

}  // namespace escrita
