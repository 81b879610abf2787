// Block G of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoG.h"

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoG_ {

// A number as its plain text (decimal comma, the decimals it has).
std::string NumeroG(TField& prCampo) { return prCampo.IsNull() ? std::string() : FloatToStr(prCampo.AsFloat()); }

}  // namespace uBlocoG_

using namespace uBlocoG_;

TBlocoG::TBlocoG(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoG::Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinha(FListaBlocoG, prReg, prValores);
}

void TBlocoG::Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
  AddLinha(FListaBlocoG, prReg, prValores);
}

// Writes the opening line at once, with the indicator taken from the driver's count alone, so that
// count must be known beforehand. It must run first, because the later methods use FDaoPrivado
// without testing it.
void TBlocoG::GetREGG001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  FDaoPrivado = DaoAgSped;
  AddLinhaPronta(FListaBlocoG, "G001", LinhaAbertura("G001", prNumReg > 0));
  FReader = true;
}

// Builds the period's single G110 from the worksheet rows and then goes on to the assets. Without
// rows nothing more is written, G125 included. The values are also kept in FDadosG110 for
// GetREGG126.
void TBlocoG::GetREGG110() {
  TDAOFactory* w = FDaoPrivado->GetDAOBlocoG();
  if (!w || w->IsEmpty()) return;
  // Each worksheet value is written as the field its number names (value n is the table's field n + 1
  // after the two dates); a number outside the layout is written as an amount.
  const std::span<const arquivo::TCampoRegistro> wLeiaute = efd_icms_ipi::cG110.Campos;
  // Starts with the layout's two date fields. From here on wCampos and c grow together, one entry
  // each per row, so every value has its own format beside it.
  std::vector<arquivo::TCampoRegistro> wCampos(wLeiaute.begin(), wLeiaute.begin() + 2);
  std::vector<arquivo::TValorCampo> c{FDaoPrivado->GetDataIni(), FDaoPrivado->GetDataFim()};
  // Emptied first so that GetREGG126 cannot pick up values left by an earlier call.
  FDadosG110.clear();
  for (w->First(); !w->Eof(); w->Next()) {
    const double v = w->FN("BDVALOR").AsFloat();
    FDadosG110.push_back(v);
    const int wNumero = w->FN("BDNUMCAMPO").AsInteger();
    // Number 1 takes wLeiaute[2], the first field after the dates. In a layout of 9 fields number
    // 7 is the last to fit (7 + 2 = 9, index 8); 0 or 8 falls back to a plain amount.
    wCampos.push_back(wNumero >= 1 && static_cast<size_t>(wNumero) + 2 <= wLeiaute.size() ? wLeiaute[wNumero + 1]
                                                                                          : arquivo::V("VL"));
    c.emplace_back(v);
  }
  AddLinha(FListaBlocoG, arquivo::TRegistro{efd_icms_ipi::cG110.Codigo, wCampos}, c);
  GetREGG125();
}

// One G125 per asset movement, followed by its G126 and G130 lines. Those methods read their key
// from the current row here, so this cursor must not move under them.
void TBlocoG::GetREGG125() {
  TDAOFactory* w = FDaoPrivado->GetDAOG125();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    // Comes before the test on the type, so that an asset without movement is still declared.
    FGuardaCodigos->SetSearchBem(w->FN("BDCODBEM").AsInteger());
    const std::string wTipo = arquivo::colunas::Texto(w->FN("BDTIPO"));
    if (wTipo.empty()) continue;  // an asset without movement in the period: declared only
    std::vector<arquivo::TValorCampo> c{w->FN("BDCODBEM"), w->FN("BDDATAMOV"), wTipo};
    // For type "BA" the four tax amounts, the instalment number and its value are left empty. Both
    // branches add six values, which keeps the line at nine.
    if (UpperCase(wTipo) == "BA") {
      c.insert(c.end(), 6, arquivo::TValorCampo());
    } else {
      for (const char* n : {"BDVALICMSBEM", "BDVLRICMSST", "BDVLRICMSFRETE", "BDVLRICMSDIFALIQ"}) c.emplace_back(w->FN(n));
      c.emplace_back(w->FN("BDNUMPARCELA"));
      c.emplace_back(w->FN("BDVALOR"));
    }
    Escreve(efd_icms_ipi::cG125, c);
    GetREGG126();
    GetREGG130();
  }
}

void TBlocoG::GetREGG126() {
  TDAOFactory* m = FDaoPrivado->GetDAOG125();
  // The period's G110 values repeated (each with its field's decimals); a value the worksheet lacks
  // is written empty.
  auto wG110 = [this](size_t prIndice) {
    // The index counts the worksheet's rows from 0 in the order they were read, so 2 is the third
    // value. It is not the field number.
    return prIndice < FDadosG110.size() ? arquivo::TValorCampo(FDadosG110[prIndice]) : arquivo::TValorCampo();
  };
  PercorreChave(FDaoPrivado->GetDAOG126(), "BDCODEMP;BDREFERENCIA;BDCODBEM",
                {m->FN("BDCODEMP").AsVariant(), m->FN("BDREFERENCIA").AsVariant(), m->FN("BDCODBEM").AsVariant()},
                [&](TDAOFactory& d) {
                  const int wRef = d.FN("BDPERCREDITADO").AsInteger();
                  // The reference is YYYYMM: 202405 gives 1 May 2024, and the line ends on 31 May.
                  // A month of 00 is taken as January, since EncodeDate accepts no month 0.
                  const TDateTime wIni = EncodeDate(wRef / 100, wRef % 100 ? wRef % 100 : 1, 1);
                  Escreve(efd_icms_ipi::cG126, {wIni, EndOfTheMonth(wIni),
                                   d.FN("BDNUMPARCELA"), d.FN("BDVALPARICMS"), wG110(2), wG110(3), wG110(4),
                                   wG110(6)});
                });
}

// The entry documents of the asset on the current G125 row, each followed by its items in G140. An
// asset without such a document is reported under the validate option.
void TBlocoG::GetREGG130() {
  TDAOFactory* m = FDaoPrivado->GetDAOG125();
  bool wAchou = false;
  const bool wNumDA = DateToRef(FDaoPrivado->GetDataIni()) >= 202001;
  PercorreChave(FDaoPrivado->GetDAOG130(), "BDCODEMP;BDREFERENCIA;BDCODBEM",
                {m->FN("BDCODEMP").AsVariant(), m->FN("BDREFERENCIA").AsVariant(), m->FN("BDCODBEM").AsVariant()},
                [&](TDAOFactory& d) {
                  wAchou = true;
                  const std::string wPart = Trim(getCodParticipanteExp(d, "BDCGCTER", "BDIETER"));
                  FGuardaCodigos->SetSearchParticipante(d.FN("BDCODTER").AsInteger(), 0);
                  // The model is padded to two digits, so "1" becomes "01". An empty one becomes
                  // "00".
                  std::string wModelo = arquivo::colunas::Texto(d.FN("BDMODELOSTR"));
                  while (wModelo.size() < 2) wModelo = "0" + wModelo;
                  std::vector<arquivo::TValorCampo> c{d.FN("BDEMITENTE"),
                                             wPart,
                                             wModelo,
                                             d.FN("BDSERIE"),
                                             d.FN("BDNUMDOCINI"),
                                             Trim(TiraTodosSinais(d.FN("BDCHAVENFE").AsString())),
                                             d.FN("BDDATAEMISSAO")};
                  // Both the row's reference and the period's start must reach January 2020. The
                  // flag adds the eighth value and also keeps the full layout; otherwise the first
                  // seven fields are used.
                  const bool wComDA = d.FN("BDREFERENCIA").AsInteger() >= 202001 && wNumDA;
                  if (wComDA) c.emplace_back(d.FN("BDNUMDOCARREC"));
                  Escreve(wComDA ? efd_icms_ipi::cG130 : efd_icms_ipi::cG130.Primeiros(7), c);
                  // Called inside the walk because GetREGG140 takes its key from the current G130
                  // row.
                  GetREGG140();
                });
  if (!wAchou && FValidarExportacao && FInconsistencia)
    FInconsistencia->Add_Informativo("O bem do ativo permanente: " + m->FN("BDCODBEM").AsString() + " - " +
                                         m->FN("BDNOMBEM").AsString() +
                                         " não possui a nota fiscal de entrada vinculada ao sistema!",
                                     FDaoPrivado->fInconsistenciaEmpresa() + "Registro G130 - Apuração CIAP", true);
}

// The items of the current document. The key goes down to movement and document key, because one
// asset can have several documents in the same reference.
void TBlocoG::GetREGG140() {
  TDAOFactory* d130 = FDaoPrivado->GetDAOG130();
  // Before 2020 the line has the item number and item code alone. From 1 January 2020 quantity,
  // unit and the four tax amounts follow, making eight fields.
  const bool wCompleto = FDaoPrivado->GetDataIni() >= EncodeDate(2020, 1, 1);
  PercorreChave(FDaoPrivado->GetDAOG140(), "BDCODEMP;BDREFERENCIA;BDCODBEM;BDMOV;BDCHAVE",
                {d130->FN("BDCODEMP").AsVariant(), d130->FN("BDREFERENCIA").AsVariant(), d130->FN("BDCODBEM").AsVariant(),
                 d130->FN("BDMOV").AsVariant(), d130->FN("BDCHAVE").AsVariant()},
                [&](TDAOFactory& d) {
                  const std::string wSaida = arquivo::colunas::Texto(d.FN("BDCODSAIDA"));
                  FGuardaCodigos->SetSearchPro(d.FN("BDCODPROD").AsInteger(), wSaida, "");
                  // The outgoing code is preferred and the internal product code is used when it
                  // is empty, as in E113.
                  std::vector<arquivo::TValorCampo> c{d.FN("BDORDEMPRO"), wSaida.empty() ? arquivo::colunas::Texto(d.FN("BDCODPROD")) : wSaida};
                  if (wCompleto)
                    for (const char* n : {"BDQTDITEM", "BDAPEUNIMED", "BDVALICMSBEM", "BDVLRICMSST", "BDVLRICMSFRETE",
                                          "BDVLRICMSDIFALIQ"})
                      c.emplace_back(std::string(n) == "BDAPEUNIMED"
                                         ? arquivo::TextoUnidade(arquivo::colunas::Texto(d.FN(n)))
                                         : NumeroG(d.FN(n)));
                  // Uses the same flag as the loop above, so the count of fields matches the
                  // values collected.
                  Escreve(wCompleto ? efd_icms_ipi::cG140 : efd_icms_ipi::cG140.Primeiros(2), c);
                });
}

// Must be the last call of the block, since the closing line is built at this moment.
void TBlocoG::GetREGG990() { AddLinhaPronta(FListaBlocoG, "G990", LinhaEncerramento("G990")); }

}  // namespace escrita
