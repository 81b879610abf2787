#pragma once
// The Simples Nacional row of an imported item line: the item writers hand the item's values and
// SetRegistro replaces the item's rows with one derived from the company's configuration by
// municipal activity (services) or by nature of operation.

#include <string>

#include "core/uYKTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TOKA_EMP_TMOVPADRAOSNMGR;
class TDAOFactory;

class TImportacaoLancSimples : public TObject {
public:
  TImportacaoLancSimples() = default;
  ~TImportacaoLancSimples() override { FDAOLancSimplesNacional = nullptr; }

  // The rows manager written to (not owned); its class decides the entry kind.
  void SetDAOLancSimplesNacional(TOKA_EMP_TMOVPADRAOSNMGR* p) { FDAOLancSimplesNacional = p; }
  TOKA_EMP_TMOVPADRAOSNMGR* GetDAOLancSimplesNacional() const { return FDAOLancSimplesNacional; }
  void SetCodEmpLay(int p) { FCodEmpLay = p; }
  void SetChaveLay(int p) { FChaveLay = p; }
  void SetOrdemLay(int p) { FOrdemLay = p; }
  void SetChaveSNLay(int p) { FChaveSNLay = p; }
  void SetVlrBaseLay(double p) { FVlrBaseLay = p; }
  void SetCodNatLay(int p) { FCodNatLay = p; }
  void SetCodAtvMLay(int p) { FCodAtvMLay = p; }
  void SetCODMUNATVMLay(const std::string& p) { FCODMUNATVMLay = p; }
  void SetCodCidLay(int p) { FCodCidLay = p; }
  void SetCodCidPresLay(int p) { FCodCidPresLay = p; }
  void SetBeforeCodAtvM(int p) { FBeforeCodAtvM = p; }
  void SetBeforeCodNat(int p) { FBeforeCodNat = p; }
  void SetDataLan(TDateTime p) { FDataLan = p; }
  int GetCodEmpLay() const { return FCodEmpLay; }
  int GetChaveLay() const { return FChaveLay; }
  int GetOrdemLay() const { return FOrdemLay; }
  int GetChaveSNLay() const { return FChaveSNLay; }
  double GetVlrBaseLay() const { return FVlrBaseLay; }
  int GetCodNatLay() const { return FCodNatLay; }
  int GetCodAtvMLay() const { return FCodAtvMLay; }
  const std::string& GetCODMUNATVMLay() const { return FCODMUNATVMLay; }
  int GetCodCidLay() const { return FCodCidLay; }
  int GetCodCidPresLay() const { return FCodCidPresLay; }
  int GetBeforeCodAtvM() const { return FBeforeCodAtvM; }
  int GetBeforeCodNat() const { return FBeforeCodNat; }
  TDateTime GetDataLan() const { return FDataLan; }
  // The item line's company, key, order, nature and accounting value (as the base), the first row
  // key and the document's date: what every item writer hands over of the line it posts.
  void SetDadosLinha(TDAOFactory* prItem, TDateTime prDataLan);
  // ISS withheld on the item; above 0 means withheld.
  Currency VlrRetISS;

  // Replaces the rows of the item: deletes them with prExcluiExistente and writes one when the
  // item is parametrised; with both flags (an edit in the review grid) only when the edited
  // nature or municipal activity really changed.
  void SetRegistro(bool prExcluiExistente, bool prAlterGrid);
  // The row from the preponderant configuration by nature (prISSRet: the configuration by nature
  // is already positioned on the row to copy).
  void SetDadosSN_ConfNatOpe(bool prISSRet);
  // The row of a service item: withholding bases, other-city bases, preponderant municipal
  // activity, then the nature.
  void SetDadosSN_ConfAtivM();
  // "1.05" -> "01.05": a one-character part before the first point (other than "0") gets a zero.
  static std::string ZeroEsquerdaAtvm(const std::string& prCODMUNATVM);

private:
  TTipoLancamentoYK TipoLancamento() const;
  bool BuscaAtividade(const std::string& prAtvm, int prBase);
  bool BuscaNatureza(int prBase);
  bool RetencaoPorAtividade(const std::string& prAtvm);
  void GravaConfAtivM();
  void GravaConfNatOpe();
  void IniciaLinha();

  TOKA_EMP_TMOVPADRAOSNMGR* FDAOLancSimplesNacional = nullptr;
  int FCodEmpLay = 0;
  int FChaveLay = 0;
  int FOrdemLay = 0;
  int FChaveSNLay = 0;
  double FVlrBaseLay = 0;
  int FCodNatLay = 0;
  int FCodAtvMLay = 0;
  std::string FCODMUNATVMLay;
  int FCodCidLay = 0;
  int FCodCidPresLay = 0;
  int FBeforeCodAtvM = 0;
  int FBeforeCodNat = 0;
  TDateTime FDataLan;
};

}  // namespace escrita
