/*
 * Writes imported product-line values into the dataset FDao, with one subclass per register adding
 * its own columns. InicializaVariaveis marks values as not given, with -1 or empty text, before a
 * line is filled in. SetRegistro then finds or creates the row by its key, copies what was given,
 * and calls the virtual SetaCamposAux before posting. The Grava helpers skip values that are empty
 * or not positive, so a column without a value keeps what the row already had.
 */
#include "entries/sped/uImportacaoLancamento1250.h"

#include "core/uOKA_BASE_TTABINFAD57DBMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/sped/uOKA_EMP_TSTRS1250_PADRAODB.h"

namespace escrita {

namespace uImportacaoLancamento1250_ {

// The accumulated columns, in the order of the writer's values.
constexpr const char* cColunasSomadas[11] = {
    "BDQTDCONVERTIDA",        "BDVLRUNICONVERTIDO",       "BDVLRUNITICMSOP",
    "BDVLRUNITICMSEFETIVO",   "BDVLRUNITICMSOPESTOQUE",   "BDVLRUNITICMSSTESTOQUE",
    "BDVLRUNITFCPSTESTOQUE",  "BDVLRUNITICMSSTRESTITUIR", "BDVLRUNITFCPSTRESTITUIR",
    "BDVLRUNITICMSSTCOMPLEMENTAR", "BDVLRUNITFCPSTCOMPLEMENTAR"};

}  // namespace uImportacaoLancamento1250_

using namespace uImportacaoLancamento1250_;

// The lookups belong to the writer alone (an owner freed first would leave them dangling).
TImportacaoLancamento1250::TImportacaoLancamento1250(TComponent*) {
  FDAOMotivo = TOKA_BASE_TTABINFAD57MGR::CreateMgr(nullptr, false);
  FDAOMotivo->CommandText("SELECT * FROM OKA_BASE_TTABINFAD57");
  // Stays closed at this point: SetRegistro opens the unit table at the first line that names a
  // unit, while the reason table above is loaded at once.
  FDAOUnidade = TUnidadeMedidaMGR::CreateMgr(nullptr, false);
}

TImportacaoLancamento1250::~TImportacaoLancamento1250() {
  delete FDAOMotivo;
  delete FDAOUnidade;
}

void TImportacaoLancamento1250::InicializaVariaveis() {
  // The mark is -1 and not 0 because SetRegistro accepts 0 for the orders and the product, testing
  // them with >= 0.
  FCodEmp = FChave = FOrdem = FOrdemPro = FCodProd = -1;
  FCodMotivoLay.clear();
  FCodMotivo = -1;
  FUnidMedidaLay.clear();
  FCodUniMedida = -1;
  for (double& v : FValores) v = -1;
  FBCUnitICMSST = FVlrUnitICMSST = FVlrUnitFCPST = -1;
  FRespRetencao = FCodArrecadacao = -1;
  FNumDocArrecad.clear();
  FModelo = -1;
  FSerie.clear();
  FSerieMaq.clear();
  FNumDoc = -1;
  FChaveNFE.clear();
  // A date of -1 fails the test in GravaData, so it is never written.
  FDtEmissao = TDateTime(-1);
  FOrdemProdOrig = -1;
  FNumDocCoo = -1;
  FDataRedZ = TDateTime(-1);
}

void TImportacaoLancamento1250::SetRegistro() {
  if (!FDao) return;
  // A row found by the four keys is edited and keeps its values, which is what lets several lines
  // add up in it.
  if (FDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO", {Variant(FCodEmp), Variant(FChave), Variant(FOrdem),
                                                               Variant(FOrdemPro)}))
    FDao->Edit();
  else
    FDao->Append();
  // Company and entry key are written without a test, so they must be filled in before the call.
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  if (FOrdem >= 0) FDao->SetORDEM(FOrdem);
  if (FOrdemPro >= 0) FDao->SetORDEMPRO(FOrdemPro);
  if (FCodProd >= 0) FDao->SetCODPROD(FCodProd);
  // The line brings the reason as a code, while the row stores the registry's number for it. A
  // code not found in the registry leaves the column as it was.
  if (!FCodMotivoLay.empty() && FDAOMotivo->SearchKey("BDCODAJUR", {Variant(FCodMotivoLay)})) {
    FCodMotivo = FDAOMotivo->GetORDEM57();
    if (FCodMotivo > 0) FDao->SetCODMOTIVO(FCodMotivo);
  }
  if (!FUnidMedidaLay.empty()) {
    if (!FDAOUnidade->Active()) FDAOUnidade->CommandText("SELECT * FROM TUNIDADEMEDIDA");
    if (FDAOUnidade->SearchKey("BDAPEUNIMED", {Variant(FUnidMedidaLay)})) {
      FCodUniMedida = FDAOUnidade->GetCODUNIMED();
      if (FCodUniMedida > 0) FDao->SetCODUNIMED(FCodUniMedida);
    }
  }
  // Lines reaching the same product line add up their quantity and unit values.
  for (int i = 0; i < 11; ++i)
    if (FValores[i] > 0) {
      // cColunasSomadas[i] belongs to FValores[i], so the two must keep the same order. A stored
      // quantity of 10 and a value of 5 give 15, and calling again with the same values adds them
      // again.
      TField& f = FDao->FieldByName(cColunasSomadas[i]);
      f.SetAsFloat(f.AsFloat() + FValores[i]);
    }
  // Covers a unit code set directly, when there was no unit text to look up or the text was not
  // found.
  if (FCodUniMedida > 0) FDao->SetCODUNIMED(FCodUniMedida);
  FDao->SetTIPOLANCAMENTO(103);
  // Has to run while the row is still in edit or insert state, because the subclasses write fields
  // of the same row.
  SetaCamposAux();
  FDao->Post();
}

void TImportacaoLancamento1250::GravaInteiroPositivo(const char* prCampo, int prValor) {
  // Zero is skipped like -1, so a 0 in the line does not clear a value already in the row.
  if (prValor > 0) FDao->FieldByName(prCampo).SetAsInteger(prValor);
}

void TImportacaoLancamento1250::GravaRealPositivo(const char* prCampo, double prValor) {
  if (prValor > 0) FDao->FieldByName(prCampo).SetAsFloat(prValor);
}

void TImportacaoLancamento1250::GravaTexto(const char* prCampo, const std::string& prValor) {
  if (!prValor.empty()) FDao->FieldByName(prCampo).SetAsString(prValor);
}

void TImportacaoLancamento1250::GravaData(const char* prCampo, TDateTime prValor) {
  if (prValor > TDateTime(0)) FDao->FieldByName(prCampo).SetAsDateTime(prValor);
}

// Columns of the original document, shared by C181 and C186; only C181 asks for BDSERIEMAQ through
// prSerieMaq.
void TImportacaoLancamento1250::GravaDocOrig(bool prSerieMaq) {
  GravaInteiroPositivo("BDMODELO", FModelo);
  GravaTexto("BDSERIE", FSerie);
  if (prSerieMaq) GravaTexto("BDSERIEMAQ", FSerieMaq);
  GravaTexto("BDCHAVENFE", FChaveNFE);
  GravaData("BDDTEMISSAO", FDtEmissao);
  GravaInteiroPositivo("BDNUMDOC", FNumDoc);
  GravaInteiroPositivo("BDORDEMPRODORIG", FOrdemProdOrig);
}

void TImportacaoLancamento1250::GravaSTUnitario() {
  GravaRealPositivo("BDVLRUNITICMSST", FVlrUnitICMSST);
  GravaRealPositivo("BDBCUNITICMSST", FBCUnitICMSST);
  GravaRealPositivo("BDVLRUNITFCPST", FVlrUnitFCPST);
}

// Marks the row with the current import session. C185, C186, C380 and C480 call it; C180 and C181
// do not.
void TImportacaoLancamento1250::CarimbaSessao() { FDao->SetSESSAO(FDao->GetSessaoImp()); }

void TImportacaoLancamentoC180::SetaCamposAux() {
  TImportacaoLancamento1250::SetaCamposAux();
  if (FRespRetencao > 0) {
    // The register's codes 1 to 3 are the indexes 0 to 2 of the screen's combo.
    const int w = FRespRetencao >= 1 && FRespRetencao <= 3 ? FRespRetencao - 1 : FRespRetencao;
    // Written directly because code 1 becomes index 0, which GravaInteiroPositivo would skip. Code
    // 3 is stored as 2, and a code above 3 is stored unchanged.
    FDao->FieldByName("BDRESPRETENCAO").SetAsInteger(w);
  }
  GravaInteiroPositivo("BDCODARRECADACO", FCodArrecadacao);
  GravaTexto("BDNUMDOCARRECADACAO", FNumDocArrecad);
  GravaSTUnitario();
}

void TImportacaoLancamentoC181::SetaCamposAux() {
  TImportacaoLancamento1250::SetaCamposAux();
  GravaDocOrig(true);
}

void TImportacaoLancamentoC185::SetaCamposAux() {
  TImportacaoLancamento1250::SetaCamposAux();
  CarimbaSessao();
}

void TImportacaoLancamentoC186::SetaCamposAux() {
  // Each override runs the inherited step first and then adds its own columns to the same open
  // row.
  TImportacaoLancamento1250::SetaCamposAux();
  CarimbaSessao();
  GravaDocOrig(false);
  GravaSTUnitario();
}

void TImportacaoLancamentoC380::SetaCamposAux() {
  TImportacaoLancamento1250::SetaCamposAux();
  CarimbaSessao();
}

void TImportacaoLancamentoC480::SetaCamposAux() {
  TImportacaoLancamento1250::SetaCamposAux();
  CarimbaSessao();
  GravaInteiroPositivo("BDNUMDOCCOO", FNumDocCoo);
  // With FDataRedZ still at its -1 mark, BDDATAREDZ is left untouched.
  GravaData("BDDATAREDZ", FDataRedZ);
  GravaInteiroPositivo("BDORDEMDOCECF", FOrdemDocECF);
  GravaInteiroPositivo("BDORDEMITEM", FOrdemDocECFItem);
}

}  // namespace escrita
