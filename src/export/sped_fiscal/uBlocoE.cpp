// Block E of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoE.h"

#include <memory>

#include "core/uClasses_YK.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoE_ {

std::string Limpo(TField& prCampo) { return TBlocoPadrao::SetTiraPaip(prCampo.AsString()); }
// MMYYYY of a YYYYMM reference.
std::string MesAno(const TField& prCampo) {
  // Needs at least six characters after trimming, otherwise the field stays empty: "202403" gives
  // "03" + "2024", so "032024".
  const std::string w = Trim(prCampo.AsString());
  return w.size() >= 6 ? w.substr(4, 2) + w.substr(0, 4) : std::string();
}
// Process origin of an adjustment: 3 (other) is written 9.
std::string OrigemProcesso(TField& prCampo) {
  // A null origin gives an empty field. Codes other than 3 pass unchanged, so 1 stays "1" and 3
  // becomes "9".
  if (prCampo.IsNull()) return std::string();
  const int w = prCampo.AsInteger();
  return w == 3 ? "9" : IntToStr(w);
}
// The revenue code the file carries for an obligation: the official code of its revenue code.
std::string CodReceitaExportacao(TDAOFactory& prDao) { return Trim(prDao.FN("BDCODRECOF").AsString()); }
// The due class that E116 and E250 append straight after the revenue code. A null class adds
// nothing, so the field is then the revenue code alone.
std::string ClasseVencimento(TField& prCampo) { return prCampo.IsNull() ? std::string() : Trim(prCampo.AsString()); }
std::string Chave(TField& prCampo) { return Trim(TiraTodosSinais(prCampo.AsString())); }
// The values an E115 plan computes: formula column, format of its value.
struct TValorPlanoE115 {
  // Serves twice: as the name of the formula column and, with "CODIGO" appended, as the alias of
  // the column that holds its E115 code.
  const char* Coluna;
  // Decimals handed to PreencheE115: two for the amounts, none for the employee count.
  int Casas;
};
// A new entry here also needs its formula column and its "CODIGO" alias in the SELECT of
// PreencheConfiguracaoimportacaoE115, because the loop there reads both by name.
constexpr TValorPlanoE115 cValoresPlanoE115[] = {
    {"BDVALFOLHA", 2}, {"BDFATURAMENTO", 2}, {"BDNUMEMPREGADOS", 0}};
// The reference's period kind of the formula engine (month).
constexpr int cPerApuMensal = 6;

// The values of an assessment without movement: indicator 0, then a zero for each amount.
std::vector<arquivo::TValorCampo> SemMovimento(const arquivo::TRegistro& prReg) {
  // Sized from the register's own table, so the line follows the layout's count of fields. The
  // register must have at least one field, since the first one is overwritten with the indicator.
  std::vector<arquivo::TValorCampo> w(prReg.Campos.size(), arquivo::TValorCampo(Currency()));
  w[0] = "0";
  return w;
}

// The line of an assessment's worksheet values: of the register's table when the worksheet has the
// layout's count of values; else each value as an amount, as it comes (the writer tells the user).
std::string LinhaPlanilha(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
  // The values carry no field names of their own; they are matched to the table by position. With
  // an equal count each value takes the format of the field at its place. If the layout had 14
  // fields and the worksheet gave 13 values, a match by position could not be relied on, so all 13
  // would be written as plain "VL" amounts.
  if (prValores.size() == prReg.Campos.size()) return arquivo::Linha(prReg, prValores);
  const std::vector<arquivo::TCampoRegistro> wCampos(prValores.size(), arquivo::V("VL"));
  return arquivo::Linha(arquivo::TRegistro{prReg.Codigo, wCampos}, prValores);
}
// An amount column of the current row as the number it holds (a null one 0), kept past the row.
double ValorDaLinhaAtual(const TField& prCampo) { return prCampo.IsNull() ? 0.0 : prCampo.AsFloat(); }

}  // namespace uBlocoE_

using namespace uBlocoE_;

TBlocoE::TBlocoE(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

// Model 65 is not in this list. EscreveDocumentos lets it through by its own consumer test for
// E113, so under E240 a model 65 document gets an empty key.
bool TBlocoE::VerificaBDDOCFIS(const std::string& prDocFis) {
  return prDocFis == "55" || prDocFis == "57" || prDocFis == "67" || prDocFis == "63";
}

// Used where the count of fields is fixed. The vector overload below serves lines whose last field
// depends on the period or reference.
void TBlocoE::Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinha(FListaBlocoE, prReg, prValores);
}

void TBlocoE::Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
  AddLinha(FListaBlocoE, prReg, prValores);
}

// Messages go out only with the validate option on and an inconsistency list present; otherwise
// the call does nothing. It does not stop the export: the callers that report a missing code or an
// invalid key still write their line.
void TBlocoE::Informa(const std::string& prMensagem, const std::string& prTitulo) {
  if (FValidarExportacao && FInconsistencia) FInconsistencia->Add_Informativo(prMensagem, PrefixoEmpresa() + prTitulo, true);
}

// Writes nothing yet. It must run before the other GetREG methods, which use FDaoPrivado without
// testing it, and FE001 leaves a mark that the opening line is still owed.
void TBlocoE::GetREGE001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  FDaoPrivado = DaoAgSped;
  FNumRegE001 = prNumReg;
  FE001 = true;
  FReader = true;
}

// Runs last, once the block's list is complete, because the indicator of E001 and the count in
// E990 both depend on what the other methods and the driver have added.
void TBlocoE::GetREGE990() {
  // The flag keeps E001 from being inserted twice, and leaves it out when GetREGE001 was not
  // called. E990 is added in either case.
  if (FE001) {
    // The list's own count is tested too, so the block opens as having data even if the driver
    // passed 0 while some line was written, such as an E200.
    FListaBlocoE.Insert(0, LinhaAbertura("E001", FNumRegE001 > 0 || FListaBlocoE.Count() > 0));
    // The line enters through Insert and not through AddLinhaPronta, so its count is added here,
    // and before the closing line is built.
    FContaReg->Soma("E001");
    FE001 = false;
  }
  AddLinhaPronta(FListaBlocoE, "E990", LinhaEncerramento("E990"));
}

// ---- own ICMS ---------------------------------------------------------------------------------------

void TBlocoE::GetREGE100() {
  TDAOFactory* wICMS = FDaoPrivado->GetDAOICMS();
  const int wLinhasICMS = wICMS ? wICMS->RecordCount() : 0;
  // A missing set and an empty one are treated alike. Leaving here also skips E111, E115 and E116,
  // which are reached through GetREGE110 alone.
  if (wLinhasICMS == 0) {
    // Without worksheet the file would carry adjustments, obligations or the IPI without E100/E110.
    const int wProcedimento = FNumRegE001 - wLinhasICMS;
    // The driver's count is worksheet rows plus procedure lines. With no worksheet rows the whole
    // count is procedure lines: a count of 5 means 5 of them and is enough to raise the message.
    if (FDaoPrivado->GetQtdE111SemApuracao() > 0 || FDaoPrivado->GetQtdE116SemApuracao() > 0 || wProcedimento > 0)
      Informa("Apuração do ICMS do Sped Fiscal não gerada no período: o bloco E tem ajustes (E111), obrigações "
              "(E116) ou a apuração do IPI, mas ficará sem os registros E100 e E110. Gere a apuração antes de "
              "exportar.",
              "Registro E110 - Apuração do ICMS - Operações próprias");
    return;
  }
  Escreve(efd_icms_ipi::cE100, {FDaoPrivado->GetDataIni(), FDaoPrivado->GetDataFim()});
  GetREGE110();
}

// Turns the worksheet's rows into one E110 line, a value per row in the order of the set. The
// order of the rows therefore decides which field each value lands in. The registers below E110
// are written right after it, as the file's hierarchy requires.
void TBlocoE::GetREGE110() {
  TDAOFactory* wICMS = FDaoPrivado->GetDAOICMS();
  std::vector<arquivo::TValorCampo> wCampos;
  double wRecolher = 0;
  for (wICMS->First(); !wICMS->Eof(); wICMS->Next()) {
    // Tested before the value is added: with 11 values collected, the current row is the twelfth
    // value. The register code counts as field 1, so the twelfth value is field 13.
    if (wCampos.size() == 11) wRecolher = wICMS->FN("BDVALOR").AsFloat();  // field 13: ICMS to pay
    // Taken as a number and not as the field itself, because the cursor moves on before the line
    // is built.
    wCampos.emplace_back(ValorDaLinhaAtual(wICMS->FN("BDVALOR")));
  }
  const size_t wLeiaute = efd_icms_ipi::cE110.Campos.size();
  // A wrong count is only reported here. The line is still written below, with LinhaPlanilha
  // falling back to plain amounts.
  if (wCampos.size() != wLeiaute)
    Informa("Apuração do Sped Fiscal com " + IntToStr(static_cast<int>(wCampos.size())) +
                " valores no quadro do E110; o leiaute do período pede " + IntToStr(static_cast<int>(wLeiaute)) +
                ". Revise a configuração da apuração e gere-a novamente.",
            "Registro E110 - Apuração do ICMS - Operações próprias");
  TDAOFactory* wE116 = FDaoPrivado->GetDaoE116();
  // An amount to pay calls for at least one E116 obligation. The test looks at the presence of
  // rows, not at whether their sum matches the amount.
  if (wRecolher > 0 && (!wE116 || wE116->IsEmpty()))
    Informa("Obrigações de ICMS a recolher - Apuração do Sped Fiscal com valor a recolher. Não foi lançado o "
            "imposto correspondente no menu \"Lançamentos/Sped Fiscal/Ajustes ICMS/E116: Obrigações do ICMS a "
            "recolher...\"",
            "Registro E116 - Obrigações do ICMS a recolher");
  AddLinhaPronta(FListaBlocoE, "E110", LinhaPlanilha(efd_icms_ipi::cE110, wCampos));
  GetREGE111();
  GetREGE115();
  GetREGE116();
}

// Each adjustment is followed at once by its processes and documents, so that the detail lines
// stand under their own E111. The detail methods walk other sets, which leaves this cursor on its
// row.
void TBlocoE::GetREGE111() {
  TDAOFactory* w = FDaoPrivado->GetDaoE111();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    // A missing code does not drop the adjustment: the message names the entry and the E111 goes
    // out with that field empty.
    if (w->FN("BDCODAJUPAD").IsNull())
      Informa("Lançamento ordem E111: " + w->FN("BDORDEME111220").AsString() +
                  " - Código de ajuste não encontrado na tabela de códigos de ajuste do ICMS; o E111 sai sem código!",
              "Registro E111 - Ajuste/Benefício/Incentivo da apuração do ICMS");
    Escreve(efd_icms_ipi::cE111, {w->FN("BDCODAJUPAD"), Limpo(w->FN("BDDESCCOMP")), w->FN("BDVLRAJU")});
    // The entry's order number links the adjustment to its rows in the E112 and E113 sets.
    const Variant wOrdem = w->FN("BDORDEME111220").AsVariant();
    GetREGE112(wOrdem);
    GetREGE113(wOrdem);
  }
}

// Shared by E112, E230 and E312, which have the same five fields. The rows are picked by company
// and by the order number of the parent adjustment; each one gives a line of the register passed
// in.
void TBlocoE::EscreveProcessos(const arquivo::TRegistro& prReg, TDAOFactory* prDao, const Variant& prOrdem) {
  PercorreChave(prDao, "BDCODEMP;BDORDEME111220", {Variant(FDaoPrivado->GetCodEmp()), prOrdem}, [&](TDAOFactory& d) {
    Escreve(prReg, {Limpo(d.FN("BDNRDA")), Trim(VerificaRefNumProc(d.FN("BDNRPROC").AsString())),
                    OrigemProcesso(d.FN("BDINDPROC")), Limpo(d.FN("BDDESPROC")), Limpo(d.FN("BDDESCCOMP"))});
  });
}

void TBlocoE::GetREGE112(const Variant& prOrdem) { EscreveProcessos(efd_icms_ipi::cE112, FDaoPrivado->GetDaoE112(), prOrdem); }

// The documents of an adjustment (E113 under E111, E240 under E220). E113 leaves the participant of
// a consumer's note (models 63 and 65) empty and carries its key; E240 has no such exception.
void TBlocoE::EscreveDocumentos(bool prE113, TDAOFactory* prDao, const Variant& prOrdem) {
  // The key field exists for periods that start on 1 January 2017 or later. The flag governs both
  // the added value and the choice of layout below, which must agree.
  const bool wComChave = FDaoPrivado->GetDataIni() > EncodeDate(2016, 12, 31);
  PercorreChave(prDao, "BDCODEMP;BDORDEME111220", {Variant(FDaoPrivado->GetCodEmp()), prOrdem}, [&](TDAOFactory& d) {
    const std::string wModelo = arquivo::colunas::Texto(d.FN("BDDOCFIS"));
    // The consumer exception depends on the register as well as the model: model 65 is a
    // consumer's note under E113 but an ordinary document under E240.
    const bool wConsumidor = prE113 && (wModelo == "63" || wModelo == "65");
    std::string wPart;
    // For a consumer's note the participant search is skipped along with the code, and wPart stays
    // empty.
    if (!wConsumidor) {
      FGuardaCodigos->SetSearchParticipante(d.FN("BDCODTER").AsInteger(), 0);
      wPart = getCodParticipanteExp(d, "BDCGCTER", "BDIETER");
    }
    const std::string wSaida = arquivo::colunas::Texto(d.FN("BDCODSAIDA"));
    FGuardaCodigos->SetSearchPro(d.FN("BDCODPROD").AsInteger(), wSaida, "");
    // Eight values in layout order. The item is the outgoing code when there is one, else the
    // internal product code: an empty BDCODSAIDA with BDCODPROD 120 writes "120".
    std::vector<arquivo::TValorCampo> c{wPart,
                                        wModelo,
                                        d.FN("BDSERIE"),
                                        d.FN("BDSUBSERIE"),
                                        d.FN("BDNUMDOC"),
                                        d.FN("BDDATAEMISAO"),
                                        wSaida.empty() ? arquivo::colunas::Texto(d.FN("BDCODPROD")) : wSaida,
                                        d.FN("BDVLRAJUSTE")};
    if (wComChave) {
      std::string wChave;
      // A key is read for a consumer's note or for a model accepted by VerificaBDDOCFIS. A model
      // 55 document has its key read and checked; a model "01" gets an empty field and no message.
      if (wConsumidor || (!d.FN("BDDOCFIS").IsNull() && VerificaBDDOCFIS(wModelo))) {
        wChave = Chave(d.FN("BDCHAVENFE"));
        // An invalid key gives a message with both order numbers, so the user can find the entry.
        // The key is written as it stands.
        if (!TChaveNFE::ValidarChaveNFE(wChave))
          Informa(std::string(prE113 ? "Lançamento ordem E111: " : "Lançamento ordem E220: ") +
                      d.FN("BDORDEME111220").AsString() + (prE113 ? ", ordem E113: " : ", ordem E240: ") +
                      d.FN("BDORDEME113240").AsString() + " - Chave NFE inválida!",
                  prE113 ? "Registro E113 - Documentos fiscais referenciados nos ajustes de ICMS"
                         : "Registro E240 - Documentos fiscais referenciados nos ajustes de ICMS ST");
      }
      // Added even when empty, since the layout with the key expects nine values on every line.
      c.emplace_back(wChave);
    }
    // CHV_DOCe from 2017.
    const arquivo::TRegistro& wReg = prE113 ? efd_icms_ipi::cE113 : efd_icms_ipi::cE240;
    // Before 2017 the last field is cut from the layout, leaving the eight that match the values
    // collected above.
    Escreve(wComChave ? wReg : wReg.Primeiros(wReg.Campos.size() - 1), c);
  });
}

void TBlocoE::GetREGE113(const Variant& prOrdem) { EscreveDocumentos(true, FDaoPrivado->GetDaoE113(), prOrdem); }

// The computed values of the plan come first, then the ones entered by the user. Both end in
// PreencheE115, so they share its rule of skipping blank codes.
void TBlocoE::GetREGE115() {
  PreencheConfiguracaoimportacaoE115();
  TDAOFactory* w = FDaoPrivado->GetDaoE115();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    // A null description falls back to the text in BDPREFIXONAT. An empty but not null description
    // stays as it is.
    const std::string wDesc =
        w->FN("BDDESCINFADI").IsNull() ? arquivo::colunas::Texto(w->FN("BDPREFIXONAT")) : Limpo(w->FN("BDDESCINFADI"));
    PreencheE115(arquivo::colunas::Texto(w->FN("BDCODINFAD52")), w->FN("BDVLRINFADI").AsFloat(), wDesc, 2);
  }
}

void TBlocoE::PreencheE115(const std::string& prCodigo, double prValor, const std::string& prDescricao,
                           int prCasas) {
  if (Trim(prCodigo).empty()) return;
  Escreve(efd_icms_ipi::cE115, {Trim(prCodigo), arquivo::Valor(prValor, prCasas), Trim(prDescricao)});
}

// The company's E115 plan (its registry's plan when it has one, else the default plan): each of its
// payroll, revenue and employee formulas whose code is of the company's state is evaluated for the
// company and the worksheet's reference and written under that code.
void TBlocoE::PreencheConfiguracaoimportacaoE115() {
  TDAOFactory* wICMS = FDaoPrivado->GetDAOICMS();
  // At least one worksheet row is needed, because the reference for the formulas is read from it.
  if (!wICMS || wICMS->IsEmpty()) return;
  const int wEmp = FDaoPrivado->CodEmpEmpresa();
  const std::string wUF = Trim(TDAOFactory::CampoTexto(FDaoPrivado->GetDAOEmpresa(), "BDSIGLAUF"));
  std::unique_ptr<TDAOFactory> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL wEmpresa("SELECT BDCODPLAE115 FROM TEMPRESAS WHERE BDCODEMP = ");
  wEmpresa << wEmp;
  q->CommandText(wEmpresa.Texto());
  // Read before the second query, since q is reused and its next command replaces this result. 0
  // stands for a company without a plan of its own and leads to the default plan.
  const int wPlano = q->IsEmpty() || q->FN("BDCODPLAE115").IsNull() ? 0 : q->FN("BDCODPLAE115").AsInteger();

  TTextoSQL w("SELECT FIRST 1 E115.BDVALFOLHA, E115.BDFATURAMENTO, E115.BDNUMEMPREGADOS, "
              "FOLHA.BDCODINFAD52 AS BDVALFOLHACODIGO, FAT.BDCODINFAD52 AS BDFATURAMENTOCODIGO, "
              "EMPRE.BDCODINFAD52 AS BDNUMEMPREGADOSCODIGO FROM OKA_BASE_TPLAIMPE115 E115 "
              "LEFT JOIN OKA_BASE_TTABINFAD52 FOLHA ON FOLHA.BDORDEM52 = E115.BDORD52VALFOLHA "
              "LEFT JOIN OKA_BASE_TTABINFAD52 FAT ON FAT.BDORDEM52 = E115.BDORD52FAT "
              "LEFT JOIN OKA_BASE_TTABINFAD52 EMPRE ON EMPRE.BDORDEM52 = E115.BDORD52NUMEMPRE WHERE ");
  if (wPlano >= 1)
    w << "E115.BDCODPLAE115 = " << wPlano;
  else
    w << "E115.BDPLANODEFAULT = 'TRUE'";
  // Together with FIRST 1 this settles the choice if several plans are marked as default: the
  // lowest plan code is taken.
  w << " ORDER BY E115.BDCODPLAE115";
  q->CommandText(w.Texto());
  // Without the company's state no code could pass the prefix test in the loop, so there is
  // nothing to compute.
  if (q->IsEmpty() || wUF.empty()) return;

  // GetREGE110 has walked this set to its end by now, so the cursor must go back to a row before
  // the reference is read.
  wICMS->First();
  const std::string wRef = Trim(wICMS->FN("BDREFERENCIA").AsString());
  std::unique_ptr<TParserYK> wParser;
  for (const TValorPlanoE115& v : cValoresPlanoE115) {
    const std::string wCodigo = Trim(q->FN(std::string(v.Coluna) + "CODIGO").AsString());
    const std::string wFormula = Trim(q->FN(v.Coluna).AsString());
    // The first two characters of an E115 code are its state. For a company of PR a code starting
    // with "PR" is evaluated and one starting with "SP" is passed over, as is an entry with an
    // empty formula.
    if (wCodigo.size() < 2 || wCodigo.substr(0, 2) != wUF || wFormula.empty()) continue;
    // The parser is created at the first formula that is really evaluated and then reused for the
    // others. A plan with no code for this state never creates one.
    if (!wParser) wParser = std::make_unique<TParserYK>(nullptr);
    const Variant wValor =
        wParser->Execute(wFormula, wEmp, wRef, FormatDateTime("dd/mm/yyyy", FDaoPrivado->GetDataIni()),
                         FormatDateTime("dd/mm/yyyy", FDaoPrivado->GetDataFim()), cPerApuMensal, "", "");
    // The description is left empty here.
    PreencheE115(wCodigo, wValor.AsFloatDef(), "", v.Casas);
  }
}

// One line per obligation of the own ICMS. As with E111, a missing obligation code is reported and
// the line still goes out.
void TBlocoE::GetREGE116() {
  TDAOFactory* w = FDaoPrivado->GetDaoE116();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    if (w->FN("BDICMSRECEXP").IsNull())
      Informa("Lançamento ordem E116: " + w->FN("BDORDEME116250").AsString() +
                  " - Código da obrigação não encontrado na tabela de obrigações do ICMS a recolher; o E116 sai sem "
                  "código!",
              "Registro E116 - Obrigações do ICMS a recolher");
    // These eight values are the layout without the reference month. The fourth joins revenue code
    // and due class without a separator: "1234" and "01" give "123401". An origin of -1 means none
    // and is written empty.
    std::vector<arquivo::TValorCampo> c{w->FN("BDICMSRECEXP"),
                                        w->FN("BDVLRICMSREC"),
                                        w->FN("BDDATAVCTO"),
                               CodReceitaExportacao(*w) + ClasseVencimento(w->FN("BDCLAVENC")),
                               Trim(VerificaRefNumProc(arquivo::colunas::Texto(w->FN("BDNRPROC")))),
                               w->FN("BDORIGEMPROC").AsInteger() == -1 ? std::string() : OrigemProcesso(w->FN("BDORIGEMPROC")),
                               Limpo(w->FN("BDDESCPROC")),
                               Limpo(w->FN("BDDESCCOMP"))};
    // MES_REF from February 2011.
    const bool wMes = w->FN("BDREFERENCIA").AsInteger() > 201101;
    if (wMes) c.emplace_back(MesAno(w->FN("BDREFERENCIA")));
    Escreve(wMes ? efd_icms_ipi::cE116 : efd_icms_ipi::cE116.Primeiros(8), c);
  }
}

// ---- ICMS-ST per state ------------------------------------------------------------------------------

void TBlocoE::GetREGE200() {
  TDAOFactory* w = FDaoPrivado->GetDAOICMSST();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    Escreve(efd_icms_ipi::cE200, {w->FN("BDSIGLAUF"), FDaoPrivado->GetDataIni(), FDaoPrivado->GetDataFim()});
    GetREGE210();
  }
}

// Writes the assessment of the state on the current row of the ICMS-ST set, then its adjustments
// and obligations. The same key of company, reference and state selects the rows in the E210 and
// E250 sets.
void TBlocoE::GetREGE210() {
  TDAOFactory* wUF = FDaoPrivado->GetDAOICMSST();
  const std::vector<Variant> wChave{wUF->FN("BDCODEMP").AsVariant(), wUF->FN("BDREFERENCIA").AsVariant(),
                                    wUF->FN("BDSIGLAUF").AsVariant()};
  // The indicator "1" is put in ahead of the amounts, so a size of 1 after the walk means that the
  // state has no worksheet rows.
  std::vector<arquivo::TValorCampo> c{"1"};
  double wRecolher = 0;
  PercorreChave(FDaoPrivado->GetDaoE210(), "BDCODEMP;BDREFERENCIA;BDSIGLAUF", wChave, [&](TDAOFactory& d) {
    // The indicator already takes one place: at size 11 ten rows have been read and the eleventh
    // is current. It becomes the twelfth value, which is field 13 counting the register code.
    if (c.size() == 11) wRecolher = d.FN("BDVALOR").AsFloat();  // field 13: ST to pay
    c.emplace_back(ValorDaLinhaAtual(d.FN("BDVALOR")));
  });
  // A state without rows is written with indicator 0 and zeros. Its E220 and E250 are not visited.
  if (c.size() == 1) {
    Escreve(efd_icms_ipi::cE210, SemMovimento(efd_icms_ipi::cE210));
    return;
  }
  bool wTemE250 = false;
  // This walk only finds out whether the state has an obligation. GetREGE250 walks the same rows
  // again to write them, after the E210 line is in place.
  PercorreChave(FDaoPrivado->GetDaoE250(), "BDCODEMP;BDREFERENCIA;BDSIGLAUF", wChave, [&](TDAOFactory&) { wTemE250 = true; });
  if (wRecolher > 0 && !wTemE250)
    Informa("Obrigações de ICMS ST a recolher - Apuração do Sped Fiscal com valor a recolher. Não foi lançado o "
            "imposto correspondente a " +
                arquivo::colunas::Texto(wUF->FN("BDSIGLAUF")) +
                " no menu \"Lançamentos/Sped Fiscal/Ajustes de ICMS ST/E250: obrigações do ICMS ST a recolher...\"",
            "Registro E250 - Obrigações do ICMS ST a recolher");
  AddLinhaPronta(FListaBlocoE, "E210", LinhaPlanilha(efd_icms_ipi::cE210, c));
  GetREGE220();
  GetREGE250();
}

// The adjustments of the current state, each followed by its processes (E230) and documents
// (E240), in the same way as E111 with E112 and E113.
void TBlocoE::GetREGE220() {
  TDAOFactory* wUF = FDaoPrivado->GetDAOICMSST();
  PercorreChave(FDaoPrivado->GetDaoE220(), "BDCODEMP;BDREFERENCIA;BDSIGLAUF",
           {wUF->FN("BDCODEMP").AsVariant(), wUF->FN("BDREFERENCIA").AsVariant(), wUF->FN("BDSIGLAUF").AsVariant()},
           [&](TDAOFactory& d) {
             if (d.FN("BDCODAJUST").IsNull())
               Informa("Lançamento ordem E220: " + d.FN("BDORDEME111220").AsString() +
                           " - Código de ajuste não encontrado na tabela de códigos de ajuste do ICMS ST; o E220 sai "
                           "sem código!",
                       "Registro E220 - Ajuste/Benefício/Incentivo da apuração do ICMS ST");
             Escreve(efd_icms_ipi::cE220, {d.FN("BDCODAJUST"), Limpo(d.FN("BDDESCCOMP")), d.FN("BDVLRAJU")});
             const Variant wOrdem = d.FN("BDORDEME111220").AsVariant();
             // The detail walks move other sets only; this one keeps its row.
             GetREGE230(wOrdem);
             GetREGE240(wOrdem);
           });
}

void TBlocoE::GetREGE230(const Variant& prOrdem) { EscreveProcessos(efd_icms_ipi::cE230, FDaoPrivado->GetDaoE230(), prOrdem); }

void TBlocoE::GetREGE240(const Variant& prOrdem) { EscreveDocumentos(false, FDaoPrivado->GetDaoE240(), prOrdem); }

// The obligations of the current state. Unlike in E116, a missing revenue code is reported too,
// not just a missing obligation code.
void TBlocoE::GetREGE250() {
  TDAOFactory* wUF = FDaoPrivado->GetDAOICMSST();
  // The period's start decides for all rows at once, with January 2011 included, whereas E116
  // looks at the reference of each row.
  const bool wMes = DateToRef(FDaoPrivado->GetDataIni()) >= 201101;
  PercorreChave(FDaoPrivado->GetDaoE250(), "BDCODEMP;BDREFERENCIA;BDSIGLAUF",
           {wUF->FN("BDCODEMP").AsVariant(), wUF->FN("BDREFERENCIA").AsVariant(), wUF->FN("BDSIGLAUF").AsVariant()},
           [&](TDAOFactory& d) {
             if (d.FN("BDICMSRECEXP").IsNull() || d.FN("BDCODRECOF").IsNull())
               Informa("Lançamento ordem E250: " + d.FN("BDORDEME116250").AsString() +
                           " - Código da obrigação ou código de receita não encontrado nas tabelas; o E250 sai sem "
                           "ele!",
                       "Registro E250 - Obrigações do ICMS ST a recolher");
             // Worked out ahead of the list because the origin depends on it: without a process
             // number the origin is left empty as well.
             const std::string wProc = Trim(VerificaRefNumProc(arquivo::colunas::Texto(d.FN("BDNRPROC"))));
             std::vector<arquivo::TValorCampo> c{d.FN("BDICMSRECEXP"),
                                                 d.FN("BDVLRICMSREC"),
                                                 d.FN("BDDATAVCTO"),
                                        CodReceitaExportacao(d) + ClasseVencimento(d.FN("BDCLAVENC")),
                                        wProc,
                                        wProc.empty() || d.FN("BDORIGEMPROC").AsInteger() == -1
                                            ? std::string()
                                            : OrigemProcesso(d.FN("BDORIGEMPROC")),
                                        Limpo(d.FN("BDDESCPROC")),
                                        Limpo(d.FN("BDDESCCOMP"))};
             if (wMes) c.emplace_back(MesAno(d.FN("BDREFERENCIA")));
             Escreve(wMes ? efd_icms_ipi::cE250 : efd_icms_ipi::cE250.Primeiros(8), c);
           });
}

// ---- DIFAL/FCP per state ----------------------------------------------------------------------------

void TBlocoE::GetREGE300() {
  TDAOFactory* w = FDaoPrivado->GetDaoE300();
  if (!w) return;
  for (w->First(); !w->Eof(); w->Next()) {
    Escreve(efd_icms_ipi::cE300, {w->FN("BDSIGLAUF"), FDaoPrivado->GetDataIni(), FDaoPrivado->GetDataFim()});
    GetREGE310();
  }
}

// Collects the state's values behind the indicator "1" and, in the same walk, notes whether there
// is something to pay and the reference of the last row. GetREGE316 needs both for its message.
void TBlocoE::GetREGE310() {
  TDAOFactory* wUF = FDaoPrivado->GetDaoE300();
  std::vector<arquivo::TValorCampo> c{"1"};
  bool wComValor = false;
  int wRefUltimo = 0;
  PercorreChave(FDaoPrivado->GetDaoE310(), "BDCODEMP;BDCODUF;BDREFERENCIA",
           {wUF->FN("BDCODEMP").AsVariant(), wUF->FN("BDCODUF").AsVariant(), wUF->FN("BDREFERENCIA").AsVariant()},
           [&](TDAOFactory& d) {
             const int wRef = d.FN("BDREFERENCIA").AsInteger();
             const int wCampo = d.FN("BDNUMCAMPO").AsInteger();
             // Which field holds an amount to pay depends on the row's reference: field 10 up to
             // 201612, field 8 or 18 from 201701. A row of 201705 with field 18 and a value of 50
             // sets the flag; the same field in 201610 does not.
             const bool wDecide = wRef <= 201612 ? wCampo == 10 : (wCampo == 8 || wCampo == 18);
             if (wDecide && d.FN("BDVALOR").AsFloat() > 0) wComValor = true;
             wRefUltimo = wRef;
             c.emplace_back(ValorDaLinhaAtual(d.FN("BDVALOR")));
           });
  // The layout follows the start of the period, so a period in December 2016 still uses the older
  // table and one in January 2017 the newer.
  const arquivo::TRegistro& wE310 =
      DateToRef(FDaoPrivado->GetDataIni()) <= 201612 ? efd_icms_ipi::cE310Ate2016 : efd_icms_ipi::cE310;
  // No rows for the state: a line with indicator 0 in the layout of the period, and no E311 or
  // E316.
  if (c.size() == 1) {
    Escreve(wE310, SemMovimento(wE310));
    return;
  }
  AddLinhaPronta(FListaBlocoE, "E310", LinhaPlanilha(wE310, c));
  GetREGE311();
  GetREGE316(wComValor, arquivo::colunas::Texto(wUF->FN("BDSIGLAUF")), wRefUltimo);
}

// Rows are matched by company and state without the reference, so each row the set holds for the
// state is written.
void TBlocoE::GetREGE311() {
  TDAOFactory* wUF = FDaoPrivado->GetDaoE300();
  PercorreChave(FDaoPrivado->GetDaoE311(), "BDCODEMP;BDCODUF", {wUF->FN("BDCODEMP").AsVariant(), wUF->FN("BDCODUF").AsVariant()},
           [&](TDAOFactory& d) {
             Escreve(efd_icms_ipi::cE311, {Limpo(d.FN("BDCODAJUST")), Limpo(d.FN("BDDESCCOMP")), d.FN("BDVLRAJU")});
             const Variant wOrdem = d.FN("BDORDEME111220").AsVariant();
             GetREGE312(wOrdem);
             GetREGE313(wOrdem);
           });
}

void TBlocoE::GetREGE312(const Variant& prOrdem) { EscreveProcessos(efd_icms_ipi::cE312, FDaoPrivado->GetDaoE312(), prOrdem); }

// Has its own walk instead of using EscreveDocumentos because the layout differs: the key stands
// in the middle, before the date, and is written for every model and period. The participant has
// no consumer exception here.
void TBlocoE::GetREGE313(const Variant& prOrdem) {
  PercorreChave(FDaoPrivado->GetDaoE313(), "BDCODEMP;BDORDEME111220", {Variant(FDaoPrivado->GetCodEmp()), prOrdem},
           [&](TDAOFactory& d) {
             FGuardaCodigos->SetSearchParticipante(d.FN("BDCODTER").AsInteger(), 0);
             const std::string wPart = getCodParticipanteExp(d, "BDCGCTER", "BDIETER");
             FGuardaCodigos->SetSearchPro(d.FN("BDCODPROD").AsInteger(), arquivo::colunas::Texto(d.FN("BDCODSAIDA")), "");
             Escreve(efd_icms_ipi::cE313, {wPart, Limpo(d.FN("BDDOCFIS")), Limpo(d.FN("BDSERIE")), Limpo(d.FN("BDSUBSERIE")),
                                           Limpo(d.FN("BDNUMDOC")), Chave(d.FN("BDCHAVENFE")), d.FN("BDDATAEMISAO"),
                                           d.FN("BDCODSAIDA"), d.FN("BDVLRAJUSTE")});
           });
}

// Writes the state's obligations and, if there were none although E310 showed an amount to pay,
// tells the user. The reference month is part of every line, so no shorter layout is chosen.
void TBlocoE::GetREGE316(bool prE310ComValor, const std::string& prSiglaUF, int prRefUltimoValor) {
  TDAOFactory* wUF = FDaoPrivado->GetDaoE300();
  bool wAchou = false;
  PercorreChave(FDaoPrivado->GetDaoE316(), "BDCODEMP;BDCODUF", {wUF->FN("BDCODEMP").AsVariant(), wUF->FN("BDCODUF").AsVariant()},
           [&](TDAOFactory& d) {
             wAchou = true;
             Escreve(efd_icms_ipi::cE316, {d.FN("BDICMSRECEXP"), d.FN("BDVLRICMSREC"), d.FN("BDDATAVCTO"),
                              CodReceitaExportacao(d) + Trim(d.FN("BDCLAVENC").AsString()),
                              Trim(VerificaRefNumProc(arquivo::colunas::Texto(d.FN("BDNRPROC")))),
                              d.FN("BDORIGEMPROC").AsInteger() == -1 ? std::string() : OrigemProcesso(d.FN("BDORIGEMPROC")),
                              Limpo(d.FN("BDDESCPROC")), Limpo(d.FN("BDDESCCOMP")), MesAno(d.FN("BDREFERENCIA"))});
           });
  // The last reference only picks the wording: 201612 speaks of ICMS ST, 201701 of Difal/FCP.
  if (!wAchou && prE310ComValor)
    Informa(std::string(prRefUltimoValor < 201701 ? "Obrigações de ICMS ST a recolher" : "Obrigações de ICMS Difal/FCP a recolher") +
                " - Apuração do Sped Fiscal com valor a recolher. Não foi lançado o imposto correspondente a " +
                prSiglaUF +
                " no menu \"Lançamentos/Sped Fiscal/Ajustes de ICMS Difal/E316: Obrigações do ICMS Difal a "
                "recolher...\"",
            "Registro E316 - Obrigações do ICMS Difal a recolher");
}

}  // namespace escrita
