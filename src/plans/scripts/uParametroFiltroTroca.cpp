#include "plans/scripts/uParametroFiltroTroca.h"

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita {

namespace uParametroFiltroTroca_ {

using P = TParametroFiltroTroca;

constexpr TPropriedadeFiltroTroca Int(const char* n, int P::*m) { return {n, 'I', m, nullptr, nullptr, nullptr, nullptr}; }
constexpr TPropriedadeFiltroTroca Txt(const char* n, std::string P::*m) {
  return {n, 'S', nullptr, m, nullptr, nullptr, nullptr};
}
constexpr TPropriedadeFiltroTroca Dbl(const char* n, double P::*m) { return {n, 'D', nullptr, nullptr, m, nullptr, nullptr}; }
constexpr TPropriedadeFiltroTroca Cur(const char* n, Currency P::*m) {
  return {n, 'C', nullptr, nullptr, nullptr, m, nullptr};
}
constexpr TPropriedadeFiltroTroca Boo(const char* n, bool P::*m) { return {n, 'B', nullptr, nullptr, nullptr, nullptr, m}; }

}  // namespace uParametroFiltroTroca_

TParametroFiltroTroca::TParametroFiltroTroca() {
  clear();
  FiCODTER = 0;
  FiCODNAT = -1;
  FsCNPJTER.clear();
  FsCNPJTER2.clear();
  FsNOMETER.clear();
  FiCONDPGTOFIL = -1;
  FSCFOPS.clear();
  FManterC197 = false;
  // A new object has no city and no municipal activity filter value yet (clear sets -1).
  FiCODCID = 0;
  FiCODATVM = 0;
}

void TParametroFiltroTroca::clear() {
  FiTIPOLAN = 0;
  FiNCMPROD = 0;
  FiCODPROD = 0;
  FiMODELO = 0;
  FiTERPJPF = 0;
  FiCodEx = 0;
  FsCLASSNCM.clear();
  FsCLASSNAT.clear();
  FsESPECIE.clear();
  FsSERIE.clear();
  FiCODNAT = -1;
  FiCODTER = 0;
  FiCODCSTICMSENTFIL = FiCODCSTCOFENTFIL = FiCODCSTIPIENTFIL = FiCODCSTPISENTFIL = 0;
  FiCODCSTICMSSAIFIL = FiCODCSTCOFSAIFIL = FiCODCSTIPISAIFIL = FiCODCSTPISSAIFIL = 0;
  FdVlrPIS = FdVlrCofins = 0;
  FcALIQICMSFIL = FcVlrIgualA = FcVlrMenorQue = FcVlrMaiorQue = Currency();
  FiCONDPGTOFIL = -1;
  FSCFOPS.clear();
  FiCODCID = -1;
  FiCODATVM = -1;
}

const TPropriedadeFiltroTroca* TParametroFiltroTroca::Propriedades() {
  using namespace uParametroFiltroTroca_;
  using P = TParametroFiltroTroca;
  static const TPropriedadeFiltroTroca cLista[cQtdPropriedades] = {
      Int("iCODEMP", &P::FiCODEMP),
      Int("iCHAVE", &P::FiCHAVE),
      Int("iTIPOLAN", &P::FiTIPOLAN),
      Int("iNCMPROD", &P::FiNCMPROD),
      Txt("sCLASSNCM", &P::FsCLASSNCM),
      Txt("sNomeNCM", &P::FsNomeNCM),
      Int("iCODNAT", &P::FiCODNAT),
      Txt("sCLASSNAT", &P::FsCLASSNAT),
      Int("iTERPJPF", &P::FiTERPJPF),
      Int("iCODCEST", &P::FiCODCEST),
      Int("iCODTER", &P::FiCODTER),
      Txt("sCNPJTER", &P::FsCNPJTER),
      Txt("sCNPJTERAux", &P::FsCNPJTERAux),
      Txt("sCNPJTER2", &P::FsCNPJTER2),
      Txt("sNOMETER", &P::FsNOMETER),
      Int("iCODPROD", &P::FiCODPROD),
      Int("iMODELO", &P::FiMODELO),
      Txt("sESPECIE", &P::FsESPECIE),
      Txt("sSERIE", &P::FsSERIE),
      Int("iCODCSTICMSENTFIL", &P::FiCODCSTICMSENTFIL),
      Int("iCODCSTCOFENTFIL", &P::FiCODCSTCOFENTFIL),
      Int("iCODCSTIPIENTFIL", &P::FiCODCSTIPIENTFIL),
      Int("iCODCSTPISENTFIL", &P::FiCODCSTPISENTFIL),
      Int("iCODCSTICMSSAIFIL", &P::FiCODCSTICMSSAIFIL),
      Int("iCODCSTCOFSAIFIL", &P::FiCODCSTCOFSAIFIL),
      Int("iCODCSTIPISAIFIL", &P::FiCODCSTIPISAIFIL),
      Int("iCODCSTPISSAIFIL", &P::FiCODCSTPISSAIFIL),
      Dbl("dVlrPIS", &P::FdVlrPIS),
      Dbl("dVlrCofins", &P::FdVlrCofins),
      Cur("cALIQICMSFIL", &P::FcALIQICMSFIL),
      Cur("cVlrIgualA", &P::FcVlrIgualA),
      Cur("cVlrMenorQue", &P::FcVlrMenorQue),
      Cur("cVlrMaiorQue", &P::FcVlrMaiorQue),
      Int("iCodEx", &P::FiCodEx),
      Int("iOrigemProd", &P::FiOrigemProd),
      Int("iCONSUFINALFIL", &P::FiCONSUFINALFIL),
      Txt("sCodSaida", &P::FsCodSaida),
      Txt("sCodEntrada", &P::FsCodEntrada),
      Txt("sDescProd", &P::FsDescProd),
      Txt("sCodEan", &P::FsCodEan),
      Int("iCONDPGTOFIL", &P::FiCONDPGTOFIL),
      Int("iORDEM", &P::FiORDEM),
      Int("iORDEMPROD", &P::FiORDEMPROD),
      Int("iCODCID", &P::FiCODCID),
      Int("iCODATVM", &P::FiCODATVM),
      Boo("ManterC197", &P::FManterC197),
      Txt("SCFOPS", &P::FSCFOPS),
  };
  return cLista;
}

int TParametroFiltroTroca::IndiceDe(const std::string& prNome) {
  const auto* p = Propriedades();
  for (int i = 0; i < cQtdPropriedades; ++i)
    if (SameText(p[i].Nome, prNome)) return i;
  return -1;
}

std::string TParametroFiltroTroca::GetConteudo(int prIndice) const {
  const auto& p = Propriedades()[prIndice];
  switch (p.Tipo) {
    case 'I':
      return IntToStr(this->*p.Inteiro);
    case 'S':
      return UpperCase(Trim(this->*p.Texto));
    case 'D':
      return FloatToStr(this->*p.Real);
    case 'C':
      return (this->*p.Moeda).ToString();
    default:
      return this->*p.Logico ? "-1" : "0";
  }
}

TFiltrosTelaTroca::~TFiltrosTelaTroca() = default;

TCheckBox_Padrao_KVT* TFiltrosTelaTroca::Caixa(TCamposCheckFiltro prCampo) const {
  switch (prCampo) {
    case tccfLancamento: return FEditckLancamento;
    case tccfICMS: return FEditckICMS;
    case tccfICMSST: return FEditckICMSST;
    case tccfIPI: return FEditckIPI;
    case tccfPIS: return FEditckPIS;
    case tccfCofins: return FEditckCofins;
    case tccfISS: return FEditckISS;
    case tccfSpedC195C197: return FEditckSpedC195C197;
    case tccfFunrural: return FEditckFunrural;
    case tccfICMSSTRet: return FEditckICMSSTRetido;
    case tccfICMSEfetivo: return FEditckICMSEfetivo;
    case tccfSpedD195D197: return FEditckSpedD195D197;
    case tccfSpedC595C597: return FEditckSpedC595C597;
    case tccfICMSMonofasico: return FEditckICMSMonofasico;
  }
  return nullptr;
}

bool TFiltrosTelaTroca::Marcada(const TCheckBox_Padrao_KVT* prCaixa) { return prCaixa && prCaixa->GetChecked(); }

}  // namespace escrita
