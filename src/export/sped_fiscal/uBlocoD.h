#pragma once
// TBlocoD: block D of the EFD ICMS/IPI file (services documents), with its lists by family: the
// main list, D350, D400 (the database's lines), D500, D600 and D700.

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;

class TBlocoD : public TBlocoPadrao {
  KVT_CLASS(TBlocoD, TBlocoPadrao)

public:
  TBlocoD(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // The first call of the run remembers the aggregate and writes D001 (indicator 0 when
  // prNumReg > 0) as the block's first line; later calls do nothing.
  void GetREGD001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // The D500 group of the document under the cursor of the aggregate's documents data set (models 21
  // and 22 of the pass SetMOV names): the D500 line with its D510 item lines (exits), D530 billed
  // terminals (exits) and D590 totals by CST, CFOP and rate (the stored rows of an entry, the product
  // lines of an exit; an exit's item line without product lines by itself, or by its rows by rate when
  // it is at rate 0 with such rows), into the D500 list. A cancelled document (situation 2 or 3) gives its
  // identification only. Leaves the cursor on the document's last row.
  void GetREGD500();
  // The exits' product lines the D510 lines read (the aggregate's NovoDaoProdutosD510; handed).
  void SetDaoProdutosD500(TDAOFactory* prDao) { FDaoProdutosD500 = prDao; }
  // The exits' rows by rate the D590 lines of an item line without product lines read (the
  // aggregate's NovoDaoAliquotasD590Sai; handed).
  void SetDaoAliquotasD500(TDAOFactory* prDao) { FDaoAliquotasD500 = prDao; }
  // D990 into prStr with the main list's lines + 1.
  void GetREGD990(TStringListWriter& prStr);
  // The consolidated telecom exits in the D600 form (the aggregate's SetDaoD600(false) loaded): one
  // D600 per group with its D610 item lines and its D690 totals by CST, CFOP and rate; into the
  // D600 list.
  void GetREGD600(TDaoAgregadoSped* DaoAgSped);
  // The consolidated telecom exits in the D695 form (the aggregate's SetDaoD600(true) loaded): one
  // D695 per model and series, naming the master file of the Convênio 115/03 delivery of its month,
  // with its D696 analytic lines; into the D600 list.
  void GetREGD695(TDaoAgregadoSped* DaoAgSped);

  TStringListWriter& GetListaBlocoD() { return FListaBlocoD; }
  TStringListWriter& GetListaBlocoD350() { return FListaBlocoD350; }
  TStringListWriter& GetListaBlocoD400() { return FListaBlocoD400; }
  TStringListWriter& GetListaBlocoD500() { return FListaBlocoD500; }
  TStringListWriter& GetListaBlocoD600() { return FListaBlocoD600; }
  TStringListWriter& GetListaBLocoD700() { return FListaBLocoD700; }

private:
  // One D590 total of the current document.
  struct TTotalD590 {
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
  };
  // The D510 lines of the current exit's item line (and their D590 totals; false when it has no
  // product line); its D530 lines; the stored D590 rows of the current entry's item line; the D590
  // totals of an exit's item line without product lines; the D590 lines of the totals.
  bool GetREGD510(TDAOFactory& prDoc, const std::string& prCodPart);
  void GetREGD530(TDAOFactory& prDoc);
  void GetREGD590(TDAOFactory& prDoc);
  void GetREGD590Saida(TDAOFactory& prDoc);
  void SetREGD590();
  TTotalD590& TotalD590(const std::string& prCST, const std::string& prCFOP, Currency prAliq);

  // One D610 line of the current D600 group: its fields as the line writes them, which are its key
  // within the group, and the sums of the rows that write them.
  struct TChaveD610 {
    std::string Classe, Item, Unidade, CST, CFOP;
    Currency Aliquota;  // with the line's two decimals
    bool operator==(const TChaveD610&) const = default;
  };
  struct TItemD610 {
    TChaveD610 Chave;
    Currency Qtd, Valor, Desconto, BaseIcms, Icms, BaseSt, St, Pis, Cofins;
  };
  // Adds the current row of prLinha (a D610 procedure row) to the line of prChave, appended when the
  // group has none yet.
  static void SomaItemD610(std::vector<TItemD610>& prItens, TChaveD610 prChave, TDAOFactory& prLinha);

  // The master file of the current D695 group (model and series of prGrupo's row) and its hash:
  // empty, with a message, when the month's delivery has no file of that model and series.
  std::string getArquivoMestre(TDAOFactory& prGrupo, std::string& prHash);

  TStringListWriter FListaBlocoD;
  TStringListWriter FListaBlocoD350;
  TStringListWriter FListaBlocoD400;
  TStringListWriter FListaBlocoD500;
  TStringListWriter FListaBlocoD600;
  TStringListWriter FListaBLocoD700;
  // The current D500 document: its D510, D530 and D590 lines, its totals by CST, CFOP and rate, and
  // the number of its next D510 line.
  std::vector<std::string> FListaBlocoD500D510;
  std::vector<std::string> FListaBlocoD500D530;
  std::vector<std::string> FListaBlocoD500D590;
  std::map<std::string, TTotalD590> FListaBlocoDados590;
  int FOrdemSeq = 0;
  TDAOFactory* FDaoProdutosD500 = nullptr;   // handed
  TDAOFactory* FDaoAliquotasD500 = nullptr;  // handed
};

}  // namespace escrita
