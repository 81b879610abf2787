#pragma once
// TBlocoC: block C of the EFD ICMS/IPI file (goods documents), with its lists by family: the main
// list, C300, C400, C500 and C800, and the D350 list of block D that the cash-register walk fills
// in block D mode.

#include <memory>
#include <string>
#include <vector>

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TfrStatusProcesso;
struct TResumoC300;
struct TPercursoC400;

class TBlocoC : public TBlocoPadrao {
  KVT_CLASS(TBlocoC, TBlocoPadrao)

public:
  TBlocoC(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);
  ~TBlocoC() override;

  // Remembers the aggregate; unless prsair, the first call of the run writes C001 (indicator 0 when
  // prNumReg > 0) at the current end of the main list; later calls write nothing.
  void GetREGC001(TDaoAgregadoSped* DaoAgSped, int prNumReg, bool prsair = false);
  // C990 into prStr with the main list's lines + 1.
  // prLinhasEmDisco: the block's lines kept outside the list (the ones the database produced).
  void GetREGC990(TStringListWriter& prStr);

  // One utility document (models 06, 28, 29, 66) of the documents' data set of the pass: its C500
  // and, unless it is cancelled, its C590 analytic lines with their C591, into the C500 list. On
  // entry the cursor is on the document's first item line; on return on its last one. False for a
  // cancelled, denied or voided document (its line alone: no child follows it).
  bool GetREGC500();

  // The company's CF-e SAT (model 59) exits of the period into the C800 list: under profile A one
  // C800 per CF-e with its C850 lines, under profiles B and C one C860 per SAT device and day with
  // its C890 lines.
  void GetREGC800Modelo59(int prCodEmp, TDaoAgregadoSped* prDaoSped);

  // Adds the current row of the exits' data set (a consumer sales note of model 02, one row per item
  // line) and its product lines in prProdutos (ordered by company, key, item line; null: none) to
  // the daily summaries; GetREGC300 writes them into the C300 list (C321 not under profile C).
  void SetMontaListaREGC300(TDAOFactory* prProdutos);
  void GetREGC300();

  // The cash-register readings of the aggregate's Redução Z data set (TDaoAgregadoSped::SetDaoC400MRC),
  // walked once: with prBlocoD false the C400 family into the C400 list, with prBlocoD true the D350
  // family into block D's D350 list (handed with SetListaBlocoD350). prStatus may be null.
  void GetREGC400(TfrStatusProcesso* prStatus, bool prBlocoD);

  TStringListWriter& GetListaBlocoC() { return FListaBlocoC; }
  TStringListWriter& GetListaBlocoC300() { return FListaBlocoC300; }
  TStringListWriter& GetListaBlocoC400() { return FListaBlocoC400; }
  TStringListWriter& GetListaBlocoC500() { return FListaBlocoC500; }
  TStringListWriter& GetListaBlocoC800() { return FListaBlocoC800; }
  // Block D's D350 list (handed by the driver for the D350 walk; null otherwise).
  TStringListWriter* GetListaBlocoD350() const { return FListaBlocoD350; }
  void SetListaBlocoD350(TStringListWriter* prLista) { FListaBlocoD350 = prLista; }

private:
  // Steps of the readings walk, on the current row of the readings' data set.
  bool GetNovaChaveC400() const;
  bool GetNovaChaveC405() const;
  void GetREGC405();
  void GetREGC410();
  void GetREGC420(bool prNovaLeitura);
  bool GetExportaC425(int prTipo, Currency prAliqICMS) const;
  void pIncluiREGC420(const std::string& prCodigo, const std::string& prNrTot, Currency prValor);
  void GetREGC425();
  void GetREGC460();
  void GetREGC470();
  void GetREGC480();
  void SetREGC490();
  void GetREGC490();
  void SetREGC490Lan();
  void GetREGC490Lan();
  void AddLinhaC400(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);
  void AddLinhaC400(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores);

  TStringListWriter FListaBlocoC;
  TStringListWriter FListaBlocoC300;
  TStringListWriter FListaBlocoC400;
  TStringListWriter FListaBlocoC500;
  TStringListWriter FListaBlocoC800;
  TStringListWriter* FListaBlocoD350 = nullptr;  // handed
  std::unique_ptr<TResumoC300> FResumoC300;     // the consumer notes' summaries, made on first use
  TPercursoC400* FPercurso = nullptr;           // the readings walk's state, while it lasts (owned by the walk)
};

}  // namespace escrita
