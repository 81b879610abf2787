#pragma once
// The writer of other documents and operations (block F) of the EFD Contribuições file. It
// gathers, per establishment (F010), the rows the driver's stages hand it; the withholdings at the
// source (F600) also feed registers 1300 and 1700 of block 1.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBloco1;
class TBlocoF_RegF010;
class TCOD_CCUS;

class TBlocoF : public TBlocoMemory {
  KVT_CLASS(TBlocoF, TBlocoMemory)

public:
  TBlocoF(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoF() override;

  void DestroyCollection() override;
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }

  // The current row of a withholding dataset: nothing without PIS and COFINS revenue codes, nor for
  // a participant whose document is not a CNPJ (14 digits). Under the establishment of BDCNPJEMP,
  // one F600 with PIS plus COFINS when both codes are equal, else one for each; a positive PIS also
  // goes to 1300, a positive COFINS to 1700.
  void SetDadosF600(TDAOFactory& prDaoLanc);
  // The current row of the other-documents dataset (F100), with its process references (F111) from
  // the data source's F111 dataset; a revenue row (operation 1 or 2) also reaches block M.
  void SetDadosF100(TDAOFactory& prDao);
  // The current row of the real-estate dataset (one row per operation and process reference):
  // prChave is the previous row's company|key; a row repeating it only adds its process (F211).
  // The costs incurred (prCustos, F205) and budgeted (prOrcados, F210) are those of the operation's
  // company and key.
  void SetDadosF200(TDAOFactory& prDao, const std::string& prChave, TDAOFactory* prCustos, TDAOFactory* prOrcados);
  // The current row of the consolidated revenue dataset: cash basis (F500 and its detail F525,
  // prTotais the documents' totals) and accrual basis (F550). Each revenue row also reaches block M
  // (M400/M800).
  void SetDadosF500(TDAOFactory& prDao);
  void SetDadosF525(TDAOFactory& prDao, TDAOFactory* prTotais);
  void SetDadosF550(TDAOFactory& prDao);
  // The current row of the fixed-asset dataset: depreciation (F120, not for a company of
  // BDFORMATRIBUTACAO 1) and acquisition (F130, only with a cost centre).
  void SetDadosF120(TDAOFactory& prDaoBens);
  void SetDadosF130(TDAOFactory& prDaoBens);
  // With a stored block M assessment: F600 of quadro 48 and the deductions F700 of the period.
  void ExportaRegistrosBlocoM_FXXX(bool prRetificadora);
  // Whether the stored assessment of the filter and period holds withholdings of F600 (quadro 48).
  bool ExisteF600Armazenado(bool prRetificadora);
  // The withholdings of the entries (prLancadas, gathered from them as without an assessment)
  // that the stored F600 lack, stored after the assessment: each goes into F600 (a stored row of
  // the same nature, date, participant, declarant and revenue code takes the entries' amounts) and
  // its PIS / COFINS into the control of its nature and month of block 1 (prBloco1) as withheld
  // and not deducted, a balance still to deduct. Answers whether any was missing.
  bool AcrescentaRetencoesPosteriores(TBlocoF& prLancadas, TBloco1& prBloco1);
  // Whether a withholding of the stored F600 is greater than the entries' one of the same
  // establishment, nature, date, participant, declarant and revenue code (prLancadas), or is no
  // longer among them: reduced, cancelled or deleted after the assessment, which deducted it.
  bool RetencoesReduzidas(TBlocoF& prLancadas);
  // Every F010 with its registers into the block's lines; a financial institution writes only F600
  // and F700. With prIs0900 the revenue of F100, F200, F500 and F550 of CST 01 to 09 adds to block
  // 0's gross revenue of block F.
  void GetRegF010(bool prInstFin, bool prIs0900);
  // A judicial / administrative process reference of the current row, for block 1.
  void SetReg1010(TDAOFactory& prDao);
  void SetReg1020(TDAOFactory& prDao);
  // The cost centre of the current fixed-asset row (COD_CCUS) into the run's collector: "i<n>" is
  // the fixed area n of the asset registry, with its name; any other text the centre's number. The
  // record is the collector's (nullptr when it was not collected: code 0, or already there).
  TCOD_CCUS* fGuardaCODCCUS(TDAOFactory& prDaoBens);

  TListaObjetos& ListaF010() { return *FListaF010; }
  // Every "|" removed, the first 255 characters, trimmed.
  static std::string SetTiraPaip(const std::string& prStr);

private:
  void Cria() override;
  TBlocoF_RegF010& F010(const std::string& prCNPJ);
  // The option of the export screen to take the ICMS out of the bases.
  bool ExclusaoICMS() const;
  // A column of the current company's export parameters (0 without them).
  int Parametro(const char* prColuna) const;
  bool ParametroSim(const char* prColuna) const;
  // The number of a cost-centre text ("i3" -> 3, "17" -> 17).
  static int CodigoCentro(TDAOFactory& d);
  void GetRegF100(TBlocoF_RegF010& e, bool prIs0900);
  void GetRegF200(TBlocoF_RegF010& e, bool prIs0900);
  void GetRegF500(TBlocoF_RegF010& e, bool prIs0900);
  void GetRegF550(TBlocoF_RegF010& e, bool prIs0900);
  void GetRegF600F700(TBlocoF_RegF010& e);

  std::unique_ptr<TListaObjetos> FListaF010;
  // F525 under the documents' totals: each document's total once per record, and the totals by
  // document, read once from the totals dataset.
  std::set<std::string> FDocumentosF525;
  std::map<std::string, Currency> FTotaisF525;
  const TDAOFactory* FTotaisLidos = nullptr;
  // The F111 dataset walked along the F100 rows (both by company and key).
  TDAOFactory* FF111Lido = nullptr;
  TComponent* FBloco1 = nullptr;  // not owned
};

}  // namespace escrita::contribuicoes
