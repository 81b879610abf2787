// Block 1: the fuel registers 1300 to 1370.

#include "export/sped_fiscal/uBloco1.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBloco1Combustivel_ {

std::string Corta(const std::string& prTexto, size_t prMax) {
  return TBlocoPadrao::SetTiraPaip(Trim(prTexto.substr(0, prMax)));
}
// The eight day totals of 1300 and 1310.
void Totais(TDAOFactory& d, std::vector<arquivo::TValorCampo>& c) {
  for (const char* f : {"BDESTOQUEINI", "BDVOLRECDIA", "BDVOLDISP", "BDVOLTOTSAI", "BDESTOQUEESCRITU", "BDVLRPERDA",
                        "BDVLRGANHO", "BDESTOQUEFIM"})
    c.emplace_back(d.FN(f));
}
std::vector<Variant> Chave(TDAOFactory& d, std::initializer_list<const char*> prCampos) {
  std::vector<Variant> w;
  for (const char* c : prCampos) w.push_back(d.FN(c).AsVariant());
  return w;
}

}  // namespace uBloco1Combustivel_

using namespace uBloco1Combustivel_;

void TBloco1::GetREG1300() {
  TDAOFactory* w = FDaoPrivado->GetDao1300();
  if (!w) return;
  // The capacity of the tank is in 1310 from the files of 2026.
  const bool wCapacidade = DateToRef(FDaoPrivado->GetDataIni()) >= 202601;
  for (w->First(); !w->Eof(); w->Next()) {
    const std::string wSaida = Trim(w->FN("BDCODSAIDA").AsString());
    const int wProd = w->FN("BDCODPROD").IsNull() ? 0 : w->FN("BDCODPROD").AsInteger();
    FGuardaCodigos->SetSearchPro(wProd, wSaida, std::string());
    std::vector<arquivo::TValorCampo> c{SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida), w->FN("BDDATAMOV")};
    Totais(*w, c);
    Escreve(efd_icms_ipi::c1300, c);
    AddReg1010("1300");
    PercorreChave(FDaoPrivado->GetDao1310(), "BDCODEMP;BDCODPROD;BDDATAMOV",
                  Chave(*w, {"BDCODEMP", "BDCODPROD", "BDDATAMOV"}), [&](TDAOFactory& t) {
                    std::vector<arquivo::TValorCampo> ct{Trim(t.FN("BDNUMERO").AsString())};
                    Totais(t, ct);
                    if (wCapacidade)
                      ct.push_back(t.FN("BDCAPTANQUE").IsNull() ? arquivo::TValorCampo()
                                                                : arquivo::TValorCampo(t.FN("BDCAPTANQUE").AsInteger()));
                    Escreve(wCapacidade ? efd_icms_ipi::c1310
                                        : efd_icms_ipi::c1310.Primeiros(efd_icms_ipi::c1310.Campos.size() - 1),
                            ct);
                    PercorreChave(FDaoPrivado->GetDao1320(), "BDCODEMP;BDCODPROD;BDNUMERO;BDDATAMOV",
                                  Chave(t, {"BDCODEMP", "BDCODPROD", "BDNUMERO", "BDDATAMOV"}), [&](TDAOFactory& v) {
                                    Escreve(efd_icms_ipi::c1320,
                                            {Trim(v.FN("BDNUMBICO").AsString()), Trim(v.FN("BDNUMINTER").AsString()),
                                             Corta(v.FN("BDMOTIVOINTER").AsString(), 50),
                                             Corta(v.FN("BDNOMTECNICO").AsString(), 30),
                                             fRetornaCPF_CNPJ_Branco(Trim(TiraTodosSinais(v.FN("BDCNPJEMP").AsString()))),
                                             fRetornaCPF_CNPJ_Branco(Trim(TiraTodosSinais(v.FN("BDCPFTECNICO").AsString()))),
                                             v.FN("BDVLRLEITURAFIM"), v.FN("BDVLRLEITURAINI"), v.FN("BDAFERICOES"),
                                             v.FN("BDVOLVENDAS")});
                                  });
                  });
  }
}

void TBloco1::GetREG1350() {
  TDAOFactory* w = FDaoPrivado->GetDao1350();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    Escreve(efd_icms_ipi::c1350, {Corta(w->FN("BDSERIE").AsString(), 60), Corta(w->FN("BDFABRICANTE").AsString(), 60),
                     Corta(w->FN("BDMODELO").AsString(), 60), Trim(w->FN("BDMEDIDOR").AsString())});
    const std::vector<Variant> wBomba = Chave(*w, {"BDCODEMP", "BDCODBOMBA"});
    PercorreChave(FDaoPrivado->GetDao1360(), "BDCODEMP;BDCODBOMBA", wBomba, [&](TDAOFactory& l) {
      Escreve(efd_icms_ipi::c1360, {Corta(l.FN("BDNUMERO").AsString(), 20), l.FN("BDDTLACRACAO")});
    });
    PercorreChave(FDaoPrivado->GetDao1370(), "BDCODEMP;BDCODBOMBA", wBomba, [&](TDAOFactory& b) {
      const std::string wSaida = Trim(b.FN("BDCODSAIDA").AsString());
      const int wProd = b.FN("BDCODPROD").IsNull() ? 0 : b.FN("BDCODPROD").AsInteger();
      FGuardaCodigos->SetSearchPro(wProd, wSaida, std::string());
      Escreve(efd_icms_ipi::c1370, {SetTiraPaip(Trim(b.FN("BDNUMBICO").AsString())),
                       SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida), Trim(b.FN("BDNUMERO").AsString())});
    });
  }
}

}  // namespace escrita
