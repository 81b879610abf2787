#pragma once
// The filter values of one document line matched against the rows of an exchange plan, with the
// ordered table of its 47 properties that the matching walks by index, and the holder of the
// plan-application screen's check boxes.

#include <string>

#include "core/uYKTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TMaskEdit;  // the screen's nature edit (any masked edit: the plan code sees no screen type)
class TParametroFiltroTroca;

// One property of the filter values: its name (first letter: i integer, s string, d double,
// c currency; "ManterC197" Boolean, "SCFOPS" string) and the field it reads and writes.
struct TPropriedadeFiltroTroca {
  const char* Nome;
  char Tipo;  // 'I', 'S', 'D', 'C' or 'B'
  int TParametroFiltroTroca::*Inteiro;
  std::string TParametroFiltroTroca::*Texto;
  double TParametroFiltroTroca::*Real;
  Currency TParametroFiltroTroca::*Moeda;
  bool TParametroFiltroTroca::*Logico;
};

class TParametroFiltroTroca : public TObject {
public:
  // Every value cleared (clear), then participant code 0, nature -1, CNPJs and name empty, payment
  // condition -1, CFOP list empty, ManterC197 false; city and municipal activity stay 0.
  TParametroFiltroTroca();

  // The values of a line that are refilled for every line: kind, NCM, product, model, participant
  // kind and code, TIPI exception, classifications, species, series, the eight CSTs, the PIS and
  // COFINS values, the ICMS rate and the three compared values 0 or empty; nature, payment
  // condition, city and municipal activity -1. The company, key, NCM name, CEST, CNPJs, name,
  // origin, final consumer, product codes, description, EAN, orders and ManterC197 are kept.
  void clear();

  // The 47 properties in their declared order.
  static const TPropriedadeFiltroTroca* Propriedades();
  static constexpr int cQtdPropriedades = 47;
  // Index of a property by name, without regard to case; -1 when there is none.
  static int IndiceDe(const std::string& prNome);
  // The document value of property prIndice as the matching reads it: integers and amounts as
  // decimal text, texts trimmed and upper-cased, the Boolean "-1" (true) or "0".
  std::string GetConteudo(int prIndice) const;

  int GetiCODEMP() const { return FiCODEMP; }
  void SetiCODEMP(int v) { FiCODEMP = v; }
  int GetiCHAVE() const { return FiCHAVE; }
  void SetiCHAVE(int v) { FiCHAVE = v; }
  int GetiTIPOLAN() const { return FiTIPOLAN; }
  void SetiTIPOLAN(int v) { FiTIPOLAN = v; }
  int GetiNCMPROD() const { return FiNCMPROD; }
  void SetiNCMPROD(int v) { FiNCMPROD = v; }
  const std::string& GetsCLASSNCM() const { return FsCLASSNCM; }
  void SetsCLASSNCM(const std::string& v) { FsCLASSNCM = v; }
  const std::string& GetsNomeNCM() const { return FsNomeNCM; }
  void SetsNomeNCM(const std::string& v) { FsNomeNCM = v; }
  int GetiCODNAT() const { return FiCODNAT; }
  void SetiCODNAT(int v) { FiCODNAT = v; }
  const std::string& GetsCLASSNAT() const { return FsCLASSNAT; }
  void SetsCLASSNAT(const std::string& v) { FsCLASSNAT = v; }
  int GetiTERPJPF() const { return FiTERPJPF; }
  void SetiTERPJPF(int v) { FiTERPJPF = v; }
  int GetiCODCEST() const { return FiCODCEST; }
  void SetiCODCEST(int v) { FiCODCEST = v; }
  int GetiCODTER() const { return FiCODTER; }
  void SetiCODTER(int v) { FiCODTER = v; }
  const std::string& GetsCNPJTER() const { return FsCNPJTER; }
  void SetsCNPJTER(const std::string& v) { FsCNPJTER = v; }
  const std::string& GetsCNPJTERAux() const { return FsCNPJTERAux; }
  void SetSCNPJTERAux(const std::string& v) { FsCNPJTERAux = v; }
  const std::string& GetsCNPJTER2() const { return FsCNPJTER2; }
  void SetsCNPJTER2(const std::string& v) { FsCNPJTER2 = v; }
  const std::string& GetsNOMETER() const { return FsNOMETER; }
  void SetsNOMETER(const std::string& v) { FsNOMETER = v; }
  int GetiCODPROD() const { return FiCODPROD; }
  void SetiCODPROD(int v) { FiCODPROD = v; }
  int GetiMODELO() const { return FiMODELO; }
  void SetiMODELO(int v) { FiMODELO = v; }
  const std::string& GetsESPECIE() const { return FsESPECIE; }
  void SetsESPECIE(const std::string& v) { FsESPECIE = v; }
  const std::string& GetsSERIE() const { return FsSERIE; }
  void SetsSERIE(const std::string& v) { FsSERIE = v; }
  int GetiCODCSTICMSENTFIL() const { return FiCODCSTICMSENTFIL; }
  void SetiCODCSTICMSENTFIL(int v) { FiCODCSTICMSENTFIL = v; }
  int GetiCODCSTCOFENTFIL() const { return FiCODCSTCOFENTFIL; }
  void SetiCODCSTCOFENTFIL(int v) { FiCODCSTCOFENTFIL = v; }
  int GetiCODCSTIPIENTFIL() const { return FiCODCSTIPIENTFIL; }
  void SetiCODCSTIPIENTFIL(int v) { FiCODCSTIPIENTFIL = v; }
  int GetiCODCSTPISENTFIL() const { return FiCODCSTPISENTFIL; }
  void SetiCODCSTPISENTFIL(int v) { FiCODCSTPISENTFIL = v; }
  int GetiCODCSTICMSSAIFIL() const { return FiCODCSTICMSSAIFIL; }
  void SetiCODCSTICMSSAIFIL(int v) { FiCODCSTICMSSAIFIL = v; }
  int GetiCODCSTCOFSAIFIL() const { return FiCODCSTCOFSAIFIL; }
  void SetiCODCSTCOFSAIFIL(int v) { FiCODCSTCOFSAIFIL = v; }
  int GetiCODCSTIPISAIFIL() const { return FiCODCSTIPISAIFIL; }
  void SetiCODCSTIPISAIFIL(int v) { FiCODCSTIPISAIFIL = v; }
  int GetiCODCSTPISSAIFIL() const { return FiCODCSTPISSAIFIL; }
  void SetiCODCSTPISSAIFIL(int v) { FiCODCSTPISSAIFIL = v; }
  double GetdVlrPIS() const { return FdVlrPIS; }
  void SetdVlrPIS(double v) { FdVlrPIS = v; }
  double GetdVlrCofins() const { return FdVlrCofins; }
  void SetdVlrCofins(double v) { FdVlrCofins = v; }
  Currency GetcALIQICMSFIL() const { return FcALIQICMSFIL; }
  void SetcALIQICMSFIL(Currency v) { FcALIQICMSFIL = v; }
  Currency GetcVlrIgualA() const { return FcVlrIgualA; }
  void SetcVlrIgualA(Currency v) { FcVlrIgualA = v; }
  Currency GetcVlrMenorQue() const { return FcVlrMenorQue; }
  void SetcVlrMenorQue(Currency v) { FcVlrMenorQue = v; }
  Currency GetcVlrMaiorQue() const { return FcVlrMaiorQue; }
  void SetcVlrMaiorQue(Currency v) { FcVlrMaiorQue = v; }
  int GetiCodEx() const { return FiCodEx; }
  void SetiCodEx(int v) { FiCodEx = v; }
  int GetiOrigemProd() const { return FiOrigemProd; }
  void SetiOrigemProd(int v) { FiOrigemProd = v; }
  int GetiCONSUFINALFIL() const { return FiCONSUFINALFIL; }
  void SetiCONSUFINALFIL(int v) { FiCONSUFINALFIL = v; }
  const std::string& GetsCodSaida() const { return FsCodSaida; }
  void SetsCodSaida(const std::string& v) { FsCodSaida = v; }
  const std::string& GetsCodEntrada() const { return FsCodEntrada; }
  void SetsCodEntrada(const std::string& v) { FsCodEntrada = v; }
  const std::string& GetsDescProd() const { return FsDescProd; }
  void SetsDescProd(const std::string& v) { FsDescProd = v; }
  const std::string& GetsCodEan() const { return FsCodEan; }
  void SetsCodEan(const std::string& v) { FsCodEan = v; }
  int GetiCONDPGTOFIL() const { return FiCONDPGTOFIL; }
  void SetiCONDPGTOFIL(int v) { FiCONDPGTOFIL = v; }
  int GetiORDEM() const { return FiORDEM; }
  void SetiORDEM(int v) { FiORDEM = v; }
  int GetiORDEMPROD() const { return FiORDEMPROD; }
  void SetiORDEMPROD(int v) { FiORDEMPROD = v; }
  int GetiCODCID() const { return FiCODCID; }
  void SetCODCID(int v) { FiCODCID = v; }
  int GetiCODATVM() const { return FiCODATVM; }
  void SetiCODATVM(int v) { FiCODATVM = v; }
  bool GetManterC197() const { return FManterC197; }
  void SetManterC197(bool v) { FManterC197 = v; }
  const std::string& GetSCFOPS() const { return FSCFOPS; }
  void SetSCFOPS(const std::string& v) { FSCFOPS = v; }

private:
  int FiCODEMP = 0;
  int FiCHAVE = 0;
  int FiTIPOLAN = 0;
  int FiNCMPROD = 0;
  std::string FsCLASSNCM;
  std::string FsNomeNCM;
  int FiCODNAT = -1;
  std::string FsCLASSNAT;
  int FiTERPJPF = 0;
  int FiCODCEST = 0;
  int FiCODTER = 0;
  std::string FsCNPJTER;
  std::string FsCNPJTERAux;
  std::string FsCNPJTER2;
  std::string FsNOMETER;
  int FiCODPROD = 0;
  int FiMODELO = 0;
  std::string FsESPECIE;
  std::string FsSERIE;
  int FiCODCSTICMSENTFIL = 0;
  int FiCODCSTCOFENTFIL = 0;
  int FiCODCSTIPIENTFIL = 0;
  int FiCODCSTPISENTFIL = 0;
  int FiCODCSTICMSSAIFIL = 0;
  int FiCODCSTCOFSAIFIL = 0;
  int FiCODCSTIPISAIFIL = 0;
  int FiCODCSTPISSAIFIL = 0;
  double FdVlrPIS = 0;
  double FdVlrCofins = 0;
  Currency FcALIQICMSFIL;
  Currency FcVlrIgualA;
  Currency FcVlrMenorQue;
  Currency FcVlrMaiorQue;
  int FiCodEx = 0;
  int FiOrigemProd = 0;
  int FiCONSUFINALFIL = 0;
  std::string FsCodSaida;
  std::string FsCodEntrada;
  std::string FsDescProd;
  std::string FsCodEan;
  int FiCONDPGTOFIL = -1;
  int FiORDEM = 0;
  int FiORDEMPROD = 0;
  int FiCODCID = 0;
  int FiCODATVM = 0;
  bool FManterC197 = false;
  std::string FSCFOPS;
};

// The check boxes and the nature edit of the plan-application screen, handed to the plan manager
// and to every script builder. The controls belong to the screen; a box never handed over counts
// as not ticked.
class TFiltrosTelaTroca : public TComponent {
  KVT_CLASS(TFiltrosTelaTroca, TComponent)

public:
  explicit TFiltrosTelaTroca(TComponent* prOwner) : TComponent(prOwner) {}
  ~TFiltrosTelaTroca() override;

  void SetEditckLancamento(TCheckBox_Padrao_KVT* v) { FEditckLancamento = v; }
  void SetEditckICMS(TCheckBox_Padrao_KVT* v) { FEditckICMS = v; }
  void SetEditckICMSST(TCheckBox_Padrao_KVT* v) { FEditckICMSST = v; }
  void SetEditckIPI(TCheckBox_Padrao_KVT* v) { FEditckIPI = v; }
  void SetEditckPIS(TCheckBox_Padrao_KVT* v) { FEditckPIS = v; }
  void SetEditckCofins(TCheckBox_Padrao_KVT* v) { FEditckCofins = v; }
  void SetEditckISS(TCheckBox_Padrao_KVT* v) { FEditckISS = v; }
  void SetEditckFCPOP(TCheckBox_Padrao_KVT* v) { FEditckFCPOP = v; }
  void SetEditckFunrural(TCheckBox_Padrao_KVT* v) { FEditckFunrural = v; }
  void SetEditckICMSSTRetido(TCheckBox_Padrao_KVT* v) { FEditckICMSSTRetido = v; }
  void SetEditckICMSEfetivo(TCheckBox_Padrao_KVT* v) { FEditckICMSEfetivo = v; }
  void SetEditckICMSMonofasico(TCheckBox_Padrao_KVT* v) { FEditckICMSMonofasico = v; }
  void SetEditckSpedC195C197(TCheckBox_Padrao_KVT* v) { FEditckSpedC195C197 = v; }
  void SetEditckSpedC595C597(TCheckBox_Padrao_KVT* v) { FEditckSpedC595C597 = v; }
  void SetEditckSpedD195D197(TCheckBox_Padrao_KVT* v) { FEditckSpedD195D197 = v; }
  void SetEditCodNat(TMaskEdit* v) { FEditCodNat = v; }

  TCheckBox_Padrao_KVT* EditckLancamento() const { return FEditckLancamento; }
  TCheckBox_Padrao_KVT* EditckICMS() const { return FEditckICMS; }
  TCheckBox_Padrao_KVT* EditckFCPOP() const { return FEditckFCPOP; }
  TCheckBox_Padrao_KVT* EditckICMSST() const { return FEditckICMSST; }
  TCheckBox_Padrao_KVT* EditckIPI() const { return FEditckIPI; }
  TCheckBox_Padrao_KVT* EditckPIS() const { return FEditckPIS; }
  TCheckBox_Padrao_KVT* EditckCofins() const { return FEditckCofins; }
  TCheckBox_Padrao_KVT* EditckISS() const { return FEditckISS; }
  TCheckBox_Padrao_KVT* EditckSpedC195C197() const { return FEditckSpedC195C197; }
  TCheckBox_Padrao_KVT* EditckSpedC595C597() const { return FEditckSpedC595C597; }
  TCheckBox_Padrao_KVT* EditckSpedD195D197() const { return FEditckSpedD195D197; }
  TCheckBox_Padrao_KVT* EditckFunrural() const { return FEditckFunrural; }
  TCheckBox_Padrao_KVT* EditckICMSSTRetido() const { return FEditckICMSSTRetido; }
  TCheckBox_Padrao_KVT* EditckICMSEfetivo() const { return FEditckICMSEfetivo; }
  TCheckBox_Padrao_KVT* EditckICMSMonofasico() const { return FEditckICMSMonofasico; }
  TMaskEdit* EditCodNat() const { return FEditCodNat; }

  // The withholding boxes are written directly.
  TCheckBox_Padrao_KVT* EditckRetPIS = nullptr;
  TCheckBox_Padrao_KVT* EditckRetCofins = nullptr;
  TCheckBox_Padrao_KVT* EditckRetCSLL = nullptr;
  TCheckBox_Padrao_KVT* EditckRetIRRF = nullptr;
  TCheckBox_Padrao_KVT* EditckRetINSS = nullptr;
  TCheckBox_Padrao_KVT* EditckRetISS = nullptr;
  TCheckBox_Padrao_KVT* EditckRETGERAL = nullptr;

  // The box of a member of TCamposCheckFiltro (nullptr when not handed over).
  TCheckBox_Padrao_KVT* Caixa(TCamposCheckFiltro prCampo) const;
  // True when the box is there and ticked.
  static bool Marcada(const TCheckBox_Padrao_KVT* prCaixa);

private:
  // Handed by the screen, never freed here.
  TCheckBox_Padrao_KVT* FEditckICMS = nullptr;
  TCheckBox_Padrao_KVT* FEditckPIS = nullptr;
  TCheckBox_Padrao_KVT* FEditckCofins = nullptr;
  TCheckBox_Padrao_KVT* FEditckISS = nullptr;
  TCheckBox_Padrao_KVT* FEditckLancamento = nullptr;
  TCheckBox_Padrao_KVT* FEditckIPI = nullptr;
  TCheckBox_Padrao_KVT* FEditckICMSST = nullptr;
  TCheckBox_Padrao_KVT* FEditckSpedC195C197 = nullptr;
  TCheckBox_Padrao_KVT* FEditckSpedC595C597 = nullptr;
  TCheckBox_Padrao_KVT* FEditckFunrural = nullptr;
  TCheckBox_Padrao_KVT* FEditckICMSSTRetido = nullptr;
  TCheckBox_Padrao_KVT* FEditckICMSEfetivo = nullptr;
  TMaskEdit* FEditCodNat = nullptr;
  TCheckBox_Padrao_KVT* FEditckFCPOP = nullptr;
  TCheckBox_Padrao_KVT* FEditckSpedD195D197 = nullptr;
  TCheckBox_Padrao_KVT* FEditckICMSMonofasico = nullptr;
};

}  // namespace escrita
