// Block K of the SPED importer, K200 to K280 (production and stock control): each line staged
// through its block K record (uImportacaoBlocoK.h) on the session of the record's manager.
//
// K210 and K220 lines are taken inside the window of the last K100 read; K250 lines inside the
// file's period (0000); K260 lines only for a company whose SPED activity is 0; K200 takes the end
// of the last K100 as its stock date. A child line (K215, K235, K255, K265, K275) is staged only
// when the header read last of its kind was staged, since the record would otherwise give it the
// key of an unrelated header; it is skipped with a finding naming its line.
//
// Dates and quantities are read strictly (an empty or invalid value ends the run with the
// engine's message for the line), leniently (-1, not given, when no number) or as floating values
// (K230/K235, not rounded to four decimals), as each field is.

#include <cstdlib>

#include "core/uTERCEIROMGR.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedProducaoConjunta.h"
#include "import/stock/uBlocoKDBMGR.h"
#include "import/stock/uImportacaoBlocoK.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoSpedMGRBlocoK_ {

// Rows staged per record kind before they are sent. Headers and children have counters of their
// own, and whichever reaches 2000 first sends both.
constexpr int cPacoteBlocoK = 2000;

// A date that must be given: empty or invalid raises.
TDateTime DataEstritaBlocoK(const std::string& prTexto) {
  // GetDataFormatada gives a negative value for a text it can't read as a date. Callers for which
  // a missing date is acceptable test for an empty field first, or call GetDataFormatada directly.
  const TDateTime d = TImportacaoSpedMGR::GetDataFormatada(prTexto);
  if (d.Value < 0) throw EConvertError("Data não informada.");
  return d;
}

// A quantity read leniently: -1 (not given) when the text is no number.
Currency QtdLenienteBlocoK(const std::string& prTexto) { return TImportacaoSpedProducaoConjunta::GetQuantidade(prTexto); }

// A quantity that must be a number: raises otherwise.
Currency QtdEstritaBlocoK(const std::string& prTexto) {
  // A point without a comma is refused, so that "1.500" can't be taken for one and a half or for
  // fifteen hundred. "1500,25" goes on to TryParse, and so does "1.500,25", as it has a comma to
  // mark the decimals.
  const std::string t = Trim(prTexto);
  Currency w;
  if (t.empty() || (t.find('.') != std::string::npos && t.find(',') == std::string::npos) || !Currency::TryParse(t, w))
    throw EConvertError("'" + t + "' não é um valor numérico válido.");
  return w;
}

// A quantity with every decimal of the file (decimal comma); 0 when the text is no number.
double QtdFlutuanteBlocoK(const std::string& prTexto) {
  // The same refusal of a point without a comma as in QtdEstritaBlocoK, but the result is 0
  // instead of an exception.
  std::string t = Trim(prTexto);
  if (t.empty() || (t.find('.') != std::string::npos && t.find(',') == std::string::npos)) return 0.0;
  // strtod expects a decimal point, so "12,345678" becomes "12.345678" and keeps its six decimals,
  // which a Currency would not.
  for (char& c : t)
    if (c == ',') c = '.';
  // strtod stops at the first character it can't use. Only a text read up to its terminator
  // counts, so "12,5kg" gives 0 and not 12.5.
  char* wFim = nullptr;
  const double v = std::strtod(t.c_str(), &wFim);
  return wFim && *wFim == '\0' ? v : 0.0;
}

// Stricter than the other date tests here: day 0 counts as not given as well as the negative
// values.
bool DataDadaBlocoK(TDateTime prData) { return prData.Value > 0; }

// Year and month as one integer, used as the reference: "01/03/2024" gives "2024" + "03" = 202403.
// A text under ten characters gives -1, the same value the records use for a reference not set.
int AnoMesBlocoK(const std::string& prDDMMYYYY) {
  // FDataImportacao is DD/MM/YYYY.
  if (prDDMMYYYY.size() < 10) return -1;
  return std::atoi((prDDMMYYYY.substr(6, 4) + prDDMMYYYY.substr(3, 2)).c_str());
}

// Lenient counterpart of DataEstritaBlocoK for the DD/MM/YYYY texts of the file's period: a short
// text or an impossible day such as 31/02/2024 gives -1 instead of raising. SetDadosK250 relies on
// that -1 to leave a side of the period open.
TDateTime DataTextoBlocoK(const std::string& prDDMMYYYY) {
  TDateTime d(-1.0);
  if (prDDMMYYYY.size() < 10) return d;
  // The pieces are taken by position, year from 6, month from 3, day from 0, so the separators
  // themselves are not checked.
  if (!TryEncodeDate(std::atoi(prDDMMYYYY.substr(6, 4).c_str()), std::atoi(prDDMMYYYY.substr(3, 2).c_str()),
                     std::atoi(prDDMMYYYY.substr(0, 2).c_str()), d))
    return TDateTime(-1.0);
  return d;
}

// Conditions on a stored block K row: a value given must be equal, one not given null.
using TTrechoBlocoK = TTextoSQL::TTrecho;
// Each of these helpers appends a condition that begins with " AND ", so the text they build is
// only valid after the WHERE of TabelaBlocoK. Here -1, the lenient "not given", turns into IS
// NULL; 0 is a real quantity and is compared as such.
void IgualQtdBlocoK(TTextoSQL& w, TTrechoBlocoK prColuna, Currency prQtd) {
  w << " AND " << prColuna;
  if (prQtd > Currency(-1)) w << " = " << prQtd;
  else w << " IS NULL";
}
// Null, empty and blank are one and the same here, on the stored side through COALESCE and TRIM
// and on the file side through Trim. An order number left out of the file therefore matches a row
// stored with null.
void IgualTextoBlocoK(TTextoSQL& w, TTrechoBlocoK prColuna, const std::string& prTexto) {
  w << " AND COALESCE(TRIM(" << prColuna << "), '') = ";
  w.Literal(Trim(prTexto));
}
// Same convention as IgualQtdBlocoK for whole numbers: any negative value asks for a null column.
void IgualInteiroBlocoK(TTextoSQL& w, TTrechoBlocoK prColuna, int prValor) {
  w << " AND " << prColuna;
  if (prValor > -1) w << " = " << prValor;
  else w << " IS NULL";
}
// The stored product of the file code (null, so never equal, when the code is not linked yet).
void IgualProdutoBlocoK(TTextoSQL& w, TTrechoBlocoK prColuna, int prCodEmp, const std::string& prCodigo) {
  // The function resolves the file's item code inside the database, so the comparison works on the
  // stored product and not on the code text. A null result makes the whole filter fail, and the
  // line is then staged as new.
  w << " AND " << prColuna << " = FN_BLOCOK_PRODUTO(" << prCodEmp << ", ";
  w.Literal(Trim(prCodigo)) << ", 0)";
}
// A floating quantity (every decimal of the file): equal to the fourth decimal.
void IgualFlutuanteBlocoK(TTextoSQL& w, TTrechoBlocoK prColuna, double prQtd) {
  // The file value is cut to four decimals by Currency while the column may hold more, so plain
  // equality would miss the row. For 12,345678 the two sides differ by less than 0.0001 and match.
  // A null column is compared as 0, the value QtdFlutuanteBlocoK gives for a missing quantity.
  w << " AND ABS(COALESCE(" << prColuna << ", 0) - " << Currency(prQtd) << ") < 0.0001";
}
// Builds the base query of LinhaBlocoKGravada: alone it asks whether the company has any row in
// the table, and with a filter appended whether it has that row. The WHERE must stay last for the
// appended conditions to fit.
TTextoSQL TabelaBlocoK(TTrechoBlocoK prTabela, int prCodEmp) {
  TTextoSQL w("SELECT FIRST 1 1 FROM ");
  w << prTabela << " WHERE BDCODEMP = " << prCodEmp;
  return w;
}

// Sends a manager's staged rows and those of its children (children after their header).
void EnviaBlocoK(TDAOFactory* prPai, TDAOFactory* prFilho) {
  // The header's rows must go first, as the child rows carry its key. Kinds without children pass
  // null for the second argument.
  if (prPai) prPai->CommitRetanning();
  if (prFilho) prFilho->CommitRetanning();
}

}  // namespace uImportacaoSpedMGRBlocoK_

using namespace uImportacaoSpedMGRBlocoK_;

// Puts the block K state back to its start: the row counters, the marks of the last headers, the
// per-table answers and the once-only warnings. Marks left from an earlier file would let a child
// line attach to a header that is not in the current one.
void TImportacaoSpedMGR::CriaGerenciadoresBlocoK() {
  FRcK200 = FRcK210 = FRcK215 = FRcK220 = FRcK230K250 = FRcK235K255 = FRcK260 = FRcK265 = FRcK270 = FRcK275 =
      FRcK280 = 0;
  FPaiK210.clear();
  FPaiK230K250.clear();
  FPaiK260.clear();
  FPaiK270.clear();
  FBlocoKComLinhas.clear();
  TTextoSQL w("SELECT BDATIVIDADESPED FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmp;
  // A company without a row and a null column both end as 1, and any value other than 0 makes
  // SetDadosK260 drop its lines.
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  // The column's default: other than industrial.
  FAtividadeSped = l.empty() || l[0][0].IsNull() ? 1 : static_cast<int>(l[0][0].AsInt64Def());
  // A manager can be absent, hence the tests. Those that exist get the importer's own participant
  // DAO, so that K200 and K280 rows can refer to participants handled in this same run.
  if (FImportacaoK200) {
    FImportacaoK200->SetDAOTerceiro(FParticipanteDAO);
    FImportacaoK200->GetOKA_EMP_TMOVK200()->SetParticipantesImportacao(FParticipanteDAO);
  }
  if (FImportacaoK280) FImportacaoK280->GetOKA_EMP_TMOVK280()->SetParticipantesImportacao(FParticipanteDAO);
  FAvisouFamiliaSemOpcao = false;
  FAvisouK260SemAtividade = false;
}

// Decides whether a child line may be staged, from the mark its header left. The mark has three
// forms: "K210" when the header was staged, "=K210" when it was found in the database, and empty
// when it was dropped or never read. Only the first gives true, and only the second is refused
// without a finding.
bool TImportacaoSpedMGR::PaiBlocoKImportado(const std::string& prPai) {
  const std::string r = UpperCase(GetCampo(1));
  std::string wLido;
  if (r == "K215") wLido = FPaiK210;
  else if (r == "K235" || r == "K255") wLido = FPaiK230K250;
  else if (r == "K265") wLido = FPaiK260;
  else if (r == "K275") wLido = FPaiK270;
  // K230 and K250 share one mark, so the name is compared and not just its presence: a K235 read
  // after a staged K250 finds "K250" instead of "K230" and is refused.
  if (wLido == prPai) return true;
  // The header is stored already: its children were stored with it.
  if (wLido == "=" + prPai) return false;
  FInconsistencias->Add_Atencao("O registro " + r + " na linha " + IntToStr(FLinhaAtual) +
                                " foi ignorado pois o registro " + prPai + " a que pertence não foi importado.");
  return false;
}

// Tells whether an equal row is stored already, and reports the line if so. The caller must then
// return without staging, and a header must also leave its "=" mark so that its children are
// skipped quietly.
bool TImportacaoSpedMGR::LinhaBlocoKGravada(const TTextoSQL& prTabela, const TTextoSQL& prFiltro, bool prTemFilhos) {
  // The first line of each kind asks whether the company has any row in the table, and the answer
  // is kept under the query text, which includes the company. A first import into an empty table
  // thus costs one query per table and not one per line. The answer is not refreshed: a table
  // empty at its first check counts as empty until CriaGerenciadoresBlocoK clears the map, even
  // after this run has sent rows to it.
  auto i = FBlocoKComLinhas.find(prTabela.Texto());
  if (i == FBlocoKComLinhas.end())
    i = FBlocoKComLinhas.emplace(prTabela.Texto(), !TConexaoBanco::Atual().ValorSQL(prTabela.Texto()).IsNull()).first;
  if (!i->second) return false;
  // The filter goes onto a copy, as the unfiltered text is the key of the map.
  TTextoSQL w = prTabela;
  w << prFiltro;
  if (TConexaoBanco::Atual().ValorSQL(w.Texto()).IsNull()) return false;
  FInconsistencias->Add_Atencao("Registro " + UpperCase(GetCampo(1)) + " linha " + IntToStr(FLinhaAtual) +
                                ": já existente na base, não será importado novamente" +
                                (prTemFilhos ? " (nem os registros que dependem dele)." : "."));
  return true;
}

// ---- K200 stock at period end ----------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosK200() {
  TImportacaoK200* r = FImportacaoK200;
  r->InicializaVariaveis();
  // Comes before the stored check and the setters, since both read the current participant
  // (FCGCTerAtu, FIETerAtu, FCodTerAtu).
  SetParticipanteAtual(GetCampo(6), "");
  // The end of the K100 window wins over the line's own date. Field 2 is read only when there is
  // no window, and then strictly; with neither, the date stays at -1 and is not passed to the
  // record.
  TDateTime wData(-1.0);
  if (DataDadaBlocoK(FDataFinalBlocoK))
    wData = FDataFinalBlocoK;
  else if (!Trim(GetCampo(2)).empty())
    wData = DataEstritaBlocoK(GetCampo(2));
  // The same stock as a K200 stock file gives (one check for both paths). The participant by its
  // CNPJ/CPF and registration: the code of a participant new in the file is no registry code yet.
  if (TImportacaoK200::EstoqueGravado(FCodEmp, wRefArquivo, wData, GetValorInt(GetCampo(5), 0),
                                      GetCodigoItemArquivo(GetCampo(3)), 0, FCGCTerAtu, FIETerAtu)) {
    FInconsistencias->Add_Atencao("Registro K200 linha " + IntToStr(FLinhaAtual) +
                                  ": já existente na base, não será importado novamente.");
    return;
  }
  // Only reached by lines that are new: a stored one has returned before any value was set,
  // without being staged or counted.
  r->SetCodEmpLay(FCodEmp);
  r->SetQtdEstoqueLay(GetValorCurr(GetCampo(4)));
  r->SetCodPosseLay(GetValorInt(GetCampo(5), 0));
  r->SetAltCodTer(FAltCodTer);
  r->SetCodTerLay(FCodTerAtu);
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(3)));
  r->SetRefLanLay(wRefArquivo);
  if (wData.Value > 0) r->SetDataEstFimLay(wData);
  r->SetIETerLay(FIETerAtu);
  // In every method of this kind SetRegistro comes after the last setter, as it stages the values
  // the record holds at that moment. The counter goes up next and the size check comes last, so
  // the new row is part of the batch it completes.
  r->SetRegistro();
  ++FRcK200;
  CheckWriteK200(false);
}

// ---- K210/K215 dismantling ---------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosK210() {
  const TDateTime wIni = GetDataFormatada(GetCampo(2));
  const TDateTime wFim = GetDataFormatada(GetCampo(3));
  // Cleared before any early return. Otherwise the K215 lines of a header outside the window would
  // find the previous header's mark and be staged under its key.
  FPaiK210.clear();
  // Both dates are read leniently. A start not given is negative and so falls before a window that
  // has a start.
  if (wIni.Value < FDataInicialBlocoK.Value) return;
  // An end not given (-1) passes, so an order still open at the end of the window is kept; a given
  // end must not go beyond it.
  if (wFim.Value > -1 && wFim.Value > FDataFinalBlocoK.Value) return;
  {
    // The filter must mirror the setters below field by field and with the same readers. A field
    // read differently on the two sides would make a stored line look new and stage it twice.
    TTextoSQL f;
    CondicaoDataBlocoK(f, "BDDATAINIPROD", wIni);
    CondicaoDataBlocoK(f, "BDDATAFIMPROD", wFim);
    IgualTextoBlocoK(f, "BDORDEMPROD", GetCampo(4));
    IgualProdutoBlocoK(f, "BDCODPROD", FCodEmp, GetCodigoItemArquivo(GetCampo(5)));
    IgualQtdBlocoK(f, "BDQTDPROD", QtdLenienteBlocoK(GetCampo(6)));
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVK210", FCodEmp), f, true)) {
      // The "=" tells PaiBlocoKImportado that the header is stored, so the K215 lines that follow
      // are skipped without a finding each.
      FPaiK210 = "=K210";
      return;
    }
  }
  TImportacaoK210* r = FImportacaoK210;
  r->InicializaVariaveis();
  r->SetCodEmpLay(FCodEmp);
  r->SetDataIniProdLay(wIni);
  r->SetDataFimProdLay(wFim);
  r->SetOrdemProdLay(GetCampo(4));
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(5)));
  r->SetQtdProdLay(QtdLenienteBlocoK(GetCampo(6)));
  // Only when the record has no reference after the setters above; it then takes the month in
  // which the file's period begins.
  if (r->GetRefLanLay() == -1) r->SetRefLanLay(AnoMesBlocoK(FDataImportacao));
  r->SetRegistro();
  // Set only after SetRegistro, so the mark never promises a header that was not staged.
  FPaiK210 = "K210";
  ++FRcK210;
  CheckWriteK210(false);
}

void TImportacaoSpedMGR::SetDadosK215() {
  if (!PaiBlocoKImportado("K210")) return;
  TImportacaoK215* r = FImportacaoK210->GetImportacaoK215();
  r->Inicializar();
  r->SetCodEmpLay(FCodEmp);
  // The key is read from the K210 record, which stands at the header staged last. That is why the
  // guard above is needed: after a skipped header the record would still hold the key of an
  // earlier one.
  r->SetChaveLay(FImportacaoK210->GetChaveLay());
  r->SetCodSaidaLay(GetCodigoItemArquivo(GetCampo(2)));
  // Strict, unlike the header's quantity: a K215 without a valid number raises.
  r->SetQtdProdLay(QtdEstritaBlocoK(GetCampo(3)));
  r->SetRegistro();
  ++FRcK215;
  CheckWriteK215(false);
}

// ---- K220 movements between items ---------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosK220() {
  // Read strictly before the window is tested, so an empty date raises instead of being dropped as
  // out of range. A valid date outside the window is dropped without a finding.
  const TDateTime d = DataEstritaBlocoK(GetCampo(2));
  if (d.Value < FDataInicialBlocoK.Value || d.Value > FDataFinalBlocoK.Value) return;
  {
    TTextoSQL f;
    CondicaoDataBlocoK(f, "BDDATAMOV", d);
    IgualProdutoBlocoK(f, "BDCODPRODORI", FCodEmp, GetCodigoItemArquivo(GetCampo(3)));
    IgualProdutoBlocoK(f, "BDCODPRODDEST", FCodEmp, GetCodigoItemArquivo(GetCampo(4)));
    IgualQtdBlocoK(f, "BDQTDMOV", GetValorCurr(GetCampo(5)));
    IgualQtdBlocoK(f, "BDQTDDEST", GetValorCurr(GetCampo(6)));
    // K220 has no child lines, so no mark is left and the finding doesn't mention dependent
    // records.
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVESTOQUEK220", FCodEmp), f, false)) return;
  }
  TImportacaoK220* r = FImportacaoK220;
  r->InicializaVariaveis();
  r->SetCodEmpLay(FCodEmp);
  r->SetDataMovLay(d);
  r->SetCodProdOriArqLay(GetCodigoItemArquivo(GetCampo(3)));
  r->SetCodProdDestArqLay(GetCodigoItemArquivo(GetCampo(4)));
  r->SetQuantidadeLay(GetValorCurr(GetCampo(5)));
  r->SetQuantidadeDestLay(GetValorCurr(GetCampo(6)));
  r->SetRegistro();
  ++FRcK220;
  CheckWriteK220(false);
}

// ---- K230/K235 production orders, K250/K255 production by third parties ------------------------------

void TImportacaoSpedMGR::SetDadosK230() {
  {
    // Each date may be empty, which gives -1, but a text that is filled in must be a valid date or
    // the line raises.
    const TDateTime wIni = Trim(GetCampo(2)).empty() ? TDateTime(-1.0) : DataEstritaBlocoK(GetCampo(2));
    const TDateTime wFim = Trim(GetCampo(3)).empty() ? TDateTime(-1.0) : DataEstritaBlocoK(GetCampo(3));
    // K230 and K250 rows share one table, told apart by this column: 0 here, 1 in SetDadosK250.
    // The numbers match those given to SetCodRegistro. Without the condition a K250 row could pass
    // for a stored K230.
    TTextoSQL f(" AND BDINDUSTRIALIZADOCAO = 0");
    CondicaoDataBlocoK(f, "BDDATAPRODINI", wIni);
    CondicaoDataBlocoK(f, "BDDATAPRODFIN", wFim);
    IgualTextoBlocoK(f, "BDORDEMPROD", GetCampo(4));
    IgualProdutoBlocoK(f, "BDCODPROD", FCodEmp, GetCodigoItemArquivo(GetCampo(5)));
    IgualFlutuanteBlocoK(f, "BDQTDPROD", QtdFlutuanteBlocoK(GetCampo(6)));
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVK230_K250", FCodEmp), f, true)) {
      // The shared mark needs no clearing at the top of this method: each way through it either
      // sets the mark anew or raises.
      FPaiK230K250 = "=K230";
      return;
    }
  }
  TImportacaoK230K250* r = FImportacaoK230K250;
  r->InicializaVariaveis();
  r->SetCodRegistro(0);
  r->SetCodEmpLay(FCodEmp);
  // These fields were read strictly for the filter already, so an invalid date has raised before
  // the record was touched.
  if (!Trim(GetCampo(2)).empty()) r->SetDataProdIniLay(DataEstritaBlocoK(GetCampo(2)));
  if (!Trim(GetCampo(3)).empty()) r->SetDataProdFinLay(DataEstritaBlocoK(GetCampo(3)));
  r->SetOrdemProdLay(GetCampo(4));
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(5)));
  r->SetQtdProdLay(QtdFlutuanteBlocoK(GetCampo(6)));
  r->SetRegistro();
  FPaiK230K250 = "K230";
  ++FRcK230K250;
  CheckWriteK230K250(false);
}

void TImportacaoSpedMGR::SetDadosK250() {
  // Read before the mark is cleared and the period tested, so a K250 without a valid date raises
  // and is never just skipped.
  const TDateTime d = DataEstritaBlocoK(GetCampo(2));
  FPaiK230K250.clear();
  // The period comes from the file's own dates and not from the K100 window. A start that can't be
  // read is -1 and excludes nothing; an end that can't be read is left out of the test explicitly.
  const TDateTime wIni = DataTextoBlocoK(FDataImportacao), wFim = DataTextoBlocoK(FDataFinalImportacao);
  if (d.Value < wIni.Value || (wFim.Value > -1 && d.Value > wFim.Value)) return;
  {
    TTextoSQL f(" AND BDINDUSTRIALIZADOCAO = 1");
    CondicaoDataBlocoK(f, "BDDATAPRODINI", d);
    IgualProdutoBlocoK(f, "BDCODPROD", FCodEmp, GetCodigoItemArquivo(GetCampo(3)));
    IgualFlutuanteBlocoK(f, "BDQTDPROD", GetValorExt(GetCampo(4)));
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVK230_K250", FCodEmp), f, true)) {
      FPaiK230K250 = "=K250";
      return;
    }
  }
  TImportacaoK230K250* r = FImportacaoK230K250;
  r->InicializaVariaveis();
  r->SetCodRegistro(1);
  r->SetCodEmpLay(FCodEmp);
  // A K250 line has a single date. It is stored as the production start, which is also the column
  // the filter above compares.
  r->SetDataProdIniLay(d);
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(3)));
  r->SetQtdProdLay(GetValorExt(GetCampo(4)));
  r->SetRegistro();
  FPaiK230K250 = "K250";
  ++FRcK230K250;
  CheckWriteK230K250(false);
}

void TImportacaoSpedMGR::SetDadosK235() {
  // The quantity is converted only once the header is accepted, and in the same floating form as
  // the K230 quantity.
  if (PaiBlocoKImportado("K230")) SetDadosInsumoBlocoK(0, QtdFlutuanteBlocoK(GetCampo(4)));
}

void TImportacaoSpedMGR::SetDadosK255() {
  if (PaiBlocoKImportado("K250")) SetDadosInsumoBlocoK(1, GetValorExt(GetCampo(4)));
}

// Common part of K235 and K255, whose lines have the same layout. The caller must have checked the
// header, as both its key and its product code are taken from the shared K230/K250 record. The
// kind number and the quantity are passed in because they are what differs.
void TImportacaoSpedMGR::SetDadosInsumoBlocoK(int prCodRegistro, double prQtd) {
  TImportacaoK235K255* r = FImportacaoK230K250->GetImportacaoK235K255();
  r->InicializaVariaveis();
  r->SetCodRegistro(prCodRegistro);
  r->SetCodEmpLay(FCodEmp);
  if (!Trim(GetCampo(2)).empty()) r->SetDataSaidaLay(DataEstritaBlocoK(GetCampo(2)));
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(3)));
  r->SetQtdLay(prQtd);
  r->SetCodProdSubArqLay(GetCodigoItemArquivo(GetCampo(5)));
  r->SetChave(FImportacaoK230K250->GetChaveSeqLay());
  // The produced item comes from the header record, as the child line names only the consumed item
  // (field 3) and the one it replaces (field 5).
  r->SetCodProProduzido(FImportacaoK230K250->GetCodProdArqLay());
  r->SetRegistro();
  ++FRcK235K255;
  CheckWriteK235K255(false);
}

// ---- K260/K265 repair and return ------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosK260() {
  // Cleared before the activity test, so that no K265 can attach to a K260 from before.
  FPaiK260.clear();
  if (FAtividadeSped != 0) {
    // Repairs and returns are kept for industrial companies only: the lines dropped are told.
    if (!FAvisouK260SemAtividade && FInconsistencias)
      FInconsistencias->Add_Atencao("Registros K260 e K265 não importados (o primeiro na linha " + IntToStr(FLinhaAtual) +
                                    "): a empresa não está cadastrada como industrial na atividade do Sped.");
    // Set outside the test above, so the message is given at most once until
    // CriaGerenciadoresBlocoK resets the flag.
    FAvisouK260SemAtividade = true;
    return;
  }
  {
    TTextoSQL f;
    IgualTextoBlocoK(f, "BDORDEMPROD", GetCampo(2));
    IgualProdutoBlocoK(f, "BDCODPROD", FCodEmp, GetCodigoItemArquivo(GetCampo(3)));
    // K260 dates have no window test: a date not given is no reason to drop the line and is simply
    // passed on, both to the filter and to the record.
    CondicaoDataBlocoK(f, "BDDATAINIPROD", GetDataFormatada(GetCampo(4)));
    IgualQtdBlocoK(f, "BDQTDSAIDA", QtdLenienteBlocoK(GetCampo(5)));
    CondicaoDataBlocoK(f, "BDDATAFIMPROD", GetDataFormatada(GetCampo(6)));
    IgualQtdBlocoK(f, "BDQTDRETORNO", QtdLenienteBlocoK(GetCampo(7)));
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVK260", FCodEmp), f, true)) {
      FPaiK260 = "=K260";
      return;
    }
  }
  TImportacaoK260* r = FImportacaoK260;
  r->IniciaVariaveis();
  r->SetCodEmpLay(FCodEmp);
  r->SetOrdemProdLay(GetCampo(2));
  r->SetCodSaidaLay(GetCodigoItemArquivo(GetCampo(3)));
  r->SetDataIniProdLay(GetDataFormatada(GetCampo(4)));
  r->SetQtdSaidaLay(QtdLenienteBlocoK(GetCampo(5)));
  r->SetDataFimProdLay(GetDataFormatada(GetCampo(6)));
  r->SetQtdRetorno(QtdLenienteBlocoK(GetCampo(7)));
  if (r->GetRefLanLay() == -1) r->SetRefLanLay(AnoMesBlocoK(FDataImportacao));
  r->SetRegistro();
  FPaiK260 = "K260";
  ++FRcK260;
  CheckWriteK260(false);
}

void TImportacaoSpedMGR::SetDadosK265() {
  if (!PaiBlocoKImportado("K260")) return;
  TImportacaoK265* r = FImportacaoK260->GetImportacaoK265();
  r->IniciaVariaveis();
  r->SetCodEmpLay(FCodEmp);
  // As for K215, the key is that of the K260 staged last, which PaiBlocoKImportado has just
  // confirmed to be this line's header.
  r->SetChaveLay(FImportacaoK260->GetChaveLay());
  r->SetCodSaidaLay(GetCodigoItemArquivo(GetCampo(2)));
  r->SetQtdConsumida(QtdLenienteBlocoK(GetCampo(3)));
  r->SetQtdRetornada(QtdLenienteBlocoK(GetCampo(4)));
  r->SetRegistro();
  ++FRcK265;
  CheckWriteK265(false);
}

// ---- K270/K275 corrections, K280 stock corrections ---------------------------------------------------------

void TImportacaoSpedMGR::SetDadosK270() {
  FPaiK270.clear();
  {
    // Corrections are not tested against any period, so each K270 line goes straight to the stored
    // check.
    TTextoSQL f;
    CondicaoDataBlocoK(f, "BDDATAINIPROD", GetDataFormatada(GetCampo(2)));
    CondicaoDataBlocoK(f, "BDDATAFIMPROD", GetDataFormatada(GetCampo(3)));
    // Compared by its first 30 characters, while the record below is given the whole field. An
    // empty field is fine, as substr from position 0 then gives an empty text.
    IgualTextoBlocoK(f, "BDORDEMPROD", GetCampo(4).substr(0, 30));
    IgualProdutoBlocoK(f, "BDCODPROD", FCodEmp, GetCodigoItemArquivo(GetCampo(5)));
    IgualQtdBlocoK(f, "BDQTDPOSITIVA", QtdLenienteBlocoK(GetCampo(6)));
    IgualQtdBlocoK(f, "BDQTDNEGATIVA", QtdLenienteBlocoK(GetCampo(7)));
    // An origin that is no number becomes -1 and so asks for a null column; "1" asks for BDCODIGO
    // = 1.
    IgualInteiroBlocoK(f, "BDCODIGO", StrToIntDef(Trim(GetCampo(8)), -1));
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVK270", FCodEmp), f, true)) {
      FPaiK270 = "=K270";
      return;
    }
  }
  TImportacaoK270* r = FImportacaoK270;
  r->IniciaVariaveis();
  r->SetCodEmpLay(FCodEmp);
  r->SetDataIniProdLay(GetDataFormatada(GetCampo(2)));
  r->SetDataFimProdLay(GetDataFormatada(GetCampo(3)));
  r->SetOrdemProdLay(GetCampo(4));
  r->SetCodSaidaLay(GetCodigoItemArquivo(GetCampo(5)));
  r->SetQtdPositivaLay(QtdLenienteBlocoK(GetCampo(6)));
  r->SetQtdNegativa(QtdLenienteBlocoK(GetCampo(7)));
  r->SetCodOrigemLay(GetCampo(8));
  if (r->GetRefLanLay() == -1) r->SetRefLanLay(AnoMesBlocoK(FDataImportacao));
  r->SetRegistro();
  FPaiK270 = "K270";
  ++FRcK270;
  CheckWriteK270(false);
}

void TImportacaoSpedMGR::SetDadosK275() {
  if (!PaiBlocoKImportado("K270")) return;
  TImportacaoK275* r = FImportacaoK270->GetImportacaoK275();
  r->InicializaVariaveis();
  r->SetCodEmpLay(FCodEmp);
  // The key of the K270 staged last; K275 follows the same header rule as K215.
  r->SetChaveLay(FImportacaoK270->GetChaveLay());
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(2)));
  r->SetQtdPositivaLay(QtdLenienteBlocoK(GetCampo(3)));
  r->SetQtdNegativaLay(QtdLenienteBlocoK(GetCampo(4)));
  r->SetCodProdArqSubLay(GetCodigoItemArquivo(GetCampo(5)));
  r->SetRegistro();
  ++FRcK275;
  CheckWriteK275(false);
}

void TImportacaoSpedMGR::SetDadosK280() {
  TImportacaoK280* r = FImportacaoK280;
  r->InicializaVariaveis();
  // Needed before the filter as well as before the setters, since the stored row is matched by the
  // participant's CNPJ/CPF and registration.
  SetParticipanteAtual(GetCampo(7), "");
  {
    TTextoSQL f;
    CondicaoDataBlocoK(f, "BDDATAESTOQUE", GetDataFormatada(GetCampo(2)));
    IgualProdutoBlocoK(f, "BDCODPROD", FCodEmp, GetCodigoItemArquivo(GetCampo(3)));
    IgualQtdBlocoK(f, "BDQTDCORPOS", QtdLenienteBlocoK(GetCampo(4)));
    IgualQtdBlocoK(f, "BDQTDCORNEG", QtdLenienteBlocoK(GetCampo(5)));
    // IS NOT DISTINCT FROM treats two nulls as equal. A possession code with no entry in the table
    // makes the subquery null and then matches a row stored without possession, which a plain "="
    // would never do.
    f << " AND BDCODPOSSE IS NOT DISTINCT FROM (SELECT FIRST 1 P.BDCODPOSSE FROM OKA_BASE_TTABCODPOS P WHERE "
         "TRIM(P.BDCODPOSSEEX) = ";
    f.Literal(IntToStr(GetValorInt(GetCampo(6), -1))) << ") AND COALESCE(BDCODTER, 0) = COALESCE(FN_BLOCOK_PARTICIPANTE(";
    // The participant is looked up by the database in the same way, and 0 stands for none on both
    // sides, so a line without participant matches a row without one.
    f.Literal(FCGCTerAtu) << ", ";
    f.Literal(FIETerAtu) << "), 0)";
    if (LinhaBlocoKGravada(TabelaBlocoK("OKA_EMP_TMOVK280", FCodEmp), f, false)) return;
  }
  r->SetCodEmpLay(FCodEmp);
  r->SetDataEstqLay(GetDataFormatada(GetCampo(2)));
  r->SetCodProdArqLay(GetCodigoItemArquivo(GetCampo(3)));
  r->SetQtdCorPosLay(QtdLenienteBlocoK(GetCampo(4)));
  r->SetQtdCorNegLay(QtdLenienteBlocoK(GetCampo(5)));
  // The default is -1 here and 0 in K200. The filter above uses the same -1, so the two must be
  // changed together.
  r->SetCodPosseLay(GetValorInt(GetCampo(6), -1));
  r->SetCgcTerLay(FCGCTerAtu);
  r->SetIETerLay(FIETerAtu);
  if (r->GetReferenciaLay() == -1) r->SetReferenciaLay(AnoMesBlocoK(FDataImportacao));
  r->SetRegistro();
  ++FRcK280;
  CheckWriteK280(false);
}

// ---- Sending the staged rows --------------------------------------------------------------------------------

namespace uImportacaoSpedMGRBlocoK_ {

// The header and its children go together: a child's rows never reach the session before its
// header's.
bool PacoteBlocoK(int& prContador, bool prForce) {
  // With 1999 rows counted nothing happens; the next one brings the counter to 2000, which resets
  // it and tells the caller to send. A forced call sends whatever the count, even 0.
  if (!prForce && prContador < cPacoteBlocoK) return false;
  prContador = 0;
  return true;
}

}  // namespace uImportacaoSpedMGRBlocoK_

void TImportacaoSpedMGR::CheckWriteK200(bool prForce) {
  // The manager is tested first, so for an absent one the counter is left alone and nothing is
  // sent.
  if (FImportacaoK200 && PacoteBlocoK(FRcK200, prForce)) EnviaBlocoK(FImportacaoK200->GetOKA_EMP_TMOVK200(), nullptr);
}
void TImportacaoSpedMGR::CheckWriteK220(bool prForce) {
  if (FImportacaoK220 && PacoteBlocoK(FRcK220, prForce))
    EnviaBlocoK(FImportacaoK220->GetOKA_EMP_TMOVESTOQUEK220(), nullptr);
}
void TImportacaoSpedMGR::CheckWriteK280(bool prForce) {
  if (FImportacaoK280 && PacoteBlocoK(FRcK280, prForce)) EnviaBlocoK(FImportacaoK280->GetOKA_EMP_TMOVK280(), nullptr);
}
void TImportacaoSpedMGR::CheckWriteK210(bool prForce) {
  if (FImportacaoK210 && PacoteBlocoK(FRcK210, prForce)) {
    // The children are sent in the same step, so their count starts again too; otherwise the next
    // K215 batch would go out too early.
    FRcK215 = 0;
    EnviaBlocoK(FImportacaoK210->GetOKA_EMP_TMOVK210(), FImportacaoK210->GetOKA_EMP_TMOVK210()->GetOKA_EMP_TMOVK215());
  }
}
void TImportacaoSpedMGR::CheckWriteK215(bool prForce) {
  // A full batch of children is sent through the header's method, never alone. With 150 headers
  // and 2000 children waiting, the 150 headers go first, then the children, and both counters
  // return to 0.
  if (PacoteBlocoK(FRcK215, prForce)) CheckWriteK210(true);
}
void TImportacaoSpedMGR::CheckWriteK230K250(bool prForce) {
  if (FImportacaoK230K250 && PacoteBlocoK(FRcK230K250, prForce)) {
    // One counter serves K235 and K255, as both are staged in the same child table under the
    // K230/K250 header.
    FRcK235K255 = 0;
    EnviaBlocoK(FImportacaoK230K250->GetOKA_EMP_TMOVK230_K250(),
                FImportacaoK230K250->GetOKA_EMP_TMOVK230_K250()->GetOKA_EMP_TMOVOSINSUMOSK235_K255());
  }
}
void TImportacaoSpedMGR::CheckWriteK235K255(bool prForce) {
  if (PacoteBlocoK(FRcK235K255, prForce)) CheckWriteK230K250(true);
}
void TImportacaoSpedMGR::CheckWriteK260(bool prForce) {
  if (FImportacaoK260 && PacoteBlocoK(FRcK260, prForce)) {
    FRcK265 = 0;
    EnviaBlocoK(FImportacaoK260->GetOKA_EMP_TMOVK260(), FImportacaoK260->GetOKA_EMP_TMOVK260()->GetOKA_EMP_TMOVK265());
  }
}
void TImportacaoSpedMGR::CheckWriteK265(bool prForce) {
  if (PacoteBlocoK(FRcK265, prForce)) CheckWriteK260(true);
}
void TImportacaoSpedMGR::CheckWriteK270(bool prForce) {
  if (FImportacaoK270 && PacoteBlocoK(FRcK270, prForce)) {
    FRcK275 = 0;
    EnviaBlocoK(FImportacaoK270->GetOKA_EMP_TMOVK270(), FImportacaoK270->GetOKA_EMP_TMOVK270()->GetOKA_EMP_TMOVK275());
  }
}
void TImportacaoSpedMGR::CheckWriteK275(bool prForce) {
  if (PacoteBlocoK(FRcK275, prForce)) CheckWriteK270(true);
}

// Sends what is left in batches that never reached 2000, so it has to run after the last block K
// line. The child kinds need no call of their own, as each forced header call sends its children.
void TImportacaoSpedMGR::CheckWriteBlocoK() {
  CheckWriteK200(true);
  CheckWriteK210(true);
  CheckWriteK220(true);
  CheckWriteK230K250(true);
  CheckWriteK260(true);
  CheckWriteK270(true);
  CheckWriteK280(true);
}

// ---- Unattended runs -----------------------------------------------------------------------------------------

void TImportacaoSpedMGR::AvisaFamiliaSemOpcao(TCheckBox_Padrao_KVT* prOpcao) {
  // An option the user left off is silent; only a run without the control reports.
  if (prOpcao || FTipoImportacaoAutomatica == tiaNenhum || FAvisouFamiliaSemOpcao) return;
  // One message names all the families concerned, so the first call without a control is enough
  // and later ones return early.
  FAvisouFamiliaSemOpcao = true;
  FInconsistencias->Add_Informativo(
      "Os registros de produção e estoque (K100 a K280), de informações sobre exportações (1100 a 1110) e de ativo "
      "imobilizado (0300, 0305, G125 a G140) não são importados pela importação automática: as linhas desses "
      "registros no arquivo foram ignoradas.");
}

void TImportacaoSpedMGR::CriaEditsMRCAutomatica() {
  // The loop runs over the addresses of the members, so that each member itself receives its new
  // edit.
  for (TEdit** e : {&FEditEspecieMRC, &FEditSerieMRC, &FEditCONDPGTOMRC, &FEditTIPOMAQMRC, &FEditCODOBSMRC,
                    &FEditOBSERVACAOMRC}) {
    // FControlesCriados owns the controls and the members only point to them, so they stay valid
    // as long as that list keeps its entries. The pointer is taken before the move, after which
    // the local one is empty.
    auto w = std::make_unique<TEdit>(nullptr);
    *e = w.get();
    FControlesCriados.push_back(std::move(w));
  }
  auto wTer = std::make_unique<TEdit_Codigo_Search_KVT>(nullptr);
  wTer->SetTipoCodigo(42);
  FEditCODTERMRC = wTer.get();
  FControlesCriados.push_back(std::move(wTer));
}

void TImportacaoSpedMGR::PreencheAcoesAutomatica(TDAOFactory* prAcoes) {
  // Without a configuration row nothing is touched, and the controls and the CFOP option keep the
  // values they had.
  if (!prAcoes || prAcoes->IsEmpty()) return;
  const int wNat = prAcoes->FN("BDSAICFOPCANC").AsInteger();
  const int wTer = prAcoes->FN("BDCODTERNFCE_CFE").AsInteger();
  if (FEditCodNatNotasCanc) {
    // Codes start at 1, so a value below that empties the field instead of showing "0". Search
    // comes after SetText so that it works on the new code.
    FEditCodNatNotasCanc->SetText(wNat < 1 ? std::string() : IntToStr(wNat));
    FEditCodNatNotasCanc->Search();
  }
  // One configured participant serves both the cancelled notes and the other control; either
  // control may be absent.
  for (TEdit_Codigo_Search_KVT* e : {FEditCodTerNotasCanc, FEditCodTerMod2}) {
    if (!e) continue;
    e->SetText(wTer < 1 ? std::string() : IntToStr(wTer));
    e->Search();
  }
  PreencheMRCAutomatica(prAcoes);
  // A column that is missing or null leaves the option as it was. Any text other than "TRUE", in
  // whatever case, turns it off.
  if (prAcoes->FindField("BDCONSIDERACFOPCAMPO12C170") && !prAcoes->FN("BDCONSIDERACFOPCAMPO12C170").IsNull())
    FConsideraCFOPCampo12C170 = SameText(prAcoes->FN("BDCONSIDERACFOPCAMPO12C170").AsString(), "TRUE");
}

void TImportacaoSpedMGR::PreencheMRCAutomatica(TDAOFactory* prAcoes) {
  // A column absent from the query is treated like a null one, so an older configuration table
  // doesn't stop the run. The two readers below build on this and give an empty text or -1.
  auto wNulo = [prAcoes](const char* prCampo) { return !prAcoes->FindField(prCampo) || prAcoes->FN(prCampo).IsNull(); };
  auto wTexto = [&](const char* prCampo) { return wNulo(prCampo) ? std::string() : Trim(prAcoes->FN(prCampo).AsString()); };
  auto wInteiro = [&](const char* prCampo) { return wNulo(prCampo) ? -1 : prAcoes->FN(prCampo).AsInteger(); };
  // Every value of the summary defined, or none of them is used.
  const bool wMRC = !wTexto("BDESPECIEMRC").empty() && !wTexto("BDSERIEMRC").empty() && wInteiro("BDCONDPGTOMRC") >= 0 &&
                    wInteiro("BDTIPOMAQMRC") >= 0 && !wNulo("BDREDZCODTER") && !wNulo("BDCODOBSMRC") &&
                    !wNulo("BDCODTERNFCE_CFE");
  // Tolerates edits that don't exist, as this may run without the summary's controls.
  auto wPoe = [](TEdit* prEdit, const std::string& prValor) {
    if (prEdit) prEdit->SetText(prValor);
  };
  // The choice is all or nothing: with every value configured except a blank BDSERIEMRC, wMRC is
  // false and all these fields are emptied, so no half-filled summary remains. Index 0 counts as
  // defined for payment and machine type, as it is the first item of a list.
  wPoe(FEditEspecieMRC, wMRC ? wTexto("BDESPECIEMRC") : std::string());
  wPoe(FEditSerieMRC, wMRC ? wTexto("BDSERIEMRC") : std::string());
  // The payment and machine-type values are the item indexes of their lists.
  wPoe(FEditCONDPGTOMRC, wMRC ? IntToStr(wInteiro("BDCONDPGTOMRC")) : std::string());
  wPoe(FEditTIPOMAQMRC, wMRC ? IntToStr(wInteiro("BDTIPOMAQMRC")) : std::string());
  wPoe(FEditCODOBSMRC, wMRC ? IntToStr(wInteiro("BDCODOBSMRC")) : std::string());
  if (FEditCODTERMRC) {
    FEditCODTERMRC->SetText(wMRC ? IntToStr(wInteiro("BDREDZCODTER")) : std::string());
    // Run for the emptied field too, so that the control doesn't go on with the participant of an
    // earlier search.
    FEditCODTERMRC->Search();
  }
}

}  // namespace escrita
