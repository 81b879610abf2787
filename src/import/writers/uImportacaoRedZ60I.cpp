/*
 * Appends one item row per source line to the manager in FDAORedZ60I, numbering the rows with a
 * running counter. Each line starts with InicializaVariaveis, which puts not-given markers in the
 * fields; the setters then fill what the source holds and SetRegistro writes the row. The counters
 * are not reset between lines, so numbering runs on for the life of the writer. Separately, a
 * small dialog wrapper obtains the initial coupon number or throws.
 */
#include "import/writers/uImportacaoRedZ60I.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

namespace escrita {

namespace uImportacaoRedZ60I_ {

// An amount above its marker added onto a floating column (an empty column counts as 0).
void SomaReal(TDAOFactory& prDAO, const char* prCampo, Currency prValor) {
  // A value not given leaves the column as it was, null included, instead of storing the marker.
  if (!TRegistroImportacao::Dado(prValor)) return;
  TField& f = prDAO.FieldByName(prCampo);
  f.SetAsFloat((f.IsNull() ? 0.0 : f.AsFloat()) + prValor.ToDouble());
}

// The column, when the dataset has it (the import datasets carry columns the session tables lack).
TField* Coluna(TDAOFactory& prDAO, const char* prCampo) { return prDAO.FindField(prCampo); }

}  // namespace uImportacaoRedZ60I_

using namespace uImportacaoRedZ60I_;

TImportacaoRedZ60I::TImportacaoRedZ60I(TComponent*) {
  FDAOCST.reset(TOKA_BASE_TTABCSTICMSMGR::CreateMgr(nullptr, false));
  FDAOCST->CommandText("select T.BDCODCSTICMS, T.BDCSTICMS, T.BDDESCRICAO from OKA_BASE_TTABCSTICMS T");
  InicializaVariaveis();
}

// Defaulted here, where the CST manager's type is complete, so the owning pointer can delete it.
TImportacaoRedZ60I::~TImportacaoRedZ60I() = default;

void TImportacaoRedZ60I::SetCodProdLay(const std::string& v) { FCodProdLay = Trim(v); }

void TImportacaoRedZ60I::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FNumCOOLay = FAltCodProdLay = TRegistroImportacao::cInteiroNaoDado;
  // Starts at 0, not at a marker, so SetRegistro's test for above -1 passes and 0 is stored unless
  // something changes it.
  FAltCodProd = 0;
  FCodProdLay = FCodCSTICMSLay = TRegistroImportacao::cTextoNaoDado;
  FQuantidadeLay = FValorUnitarioLay = FBaseCalcICMSLay = FAliqICMSLay = FVlrICMSLay =
      TRegistroImportacao::cMoedaNaoDada;
  FOrigemProd = topSaida;
  FOrdemRedZ60I = 0;
}

// One given value is enough; company and key alone do not make a row. Coupon number 0 counts as
// given, and so does an empty product code, while a blank CST does not.
bool TImportacaoRedZ60I::GravaRegistro() const {
  const std::string wCST = Trim(FCodCSTICMSLay);
  if (FNumCOOLay >= 0 || FCodProdLay != "#" || TRegistroImportacao::Dado(FQuantidadeLay)) return true;
  if (wCST != "#" && !wCST.empty()) return true;
  for (Currency v : {FValorUnitarioLay, FBaseCalcICMSLay, FAliqICMSLay, FVlrICMSLay})
    if (TRegistroImportacao::Dado(v)) return true;
  return false;
}

void TImportacaoRedZ60I::SetRegistro() {
  if (!GravaRegistro()) return;
  // Returning before the counters advance means a refused line uses up no order number.
  if (!FDAOProduto && FAltCodProd == 1) {
    MessageDlgKVT("Faltou setar o DAO de Produtos", mtWarning, {mbOK}, 0);
    return;
  }
  TDAOFactory& d = *FDAORedZ60I;
  ++FContador;
  d.Append();
  FOrdemRedZ60I = FContador;
  d.FieldByName("BDORDEM60I").SetAsInteger(FContador);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDNUMCOO").SetAsInteger(FNumCOOLay);
  if (Trim(FCodProdLay) != "#") {
    if (TField* f = Coluna(d, "bdCODPRODARQ")) f->SetAsString(FCodProdLay);
    if (TField* f = Coluna(d, "BDCODSAIDA")) f->SetAsString(FCodProdLay);
  }
  if (FAltCodProd > -1)
    if (TField* f = Coluna(d, "bdALTCODPROD")) f->SetAsInteger(FAltCodProd);
  if (TField* f = Coluna(d, "bdCODPRODVINC")) f->SetAsInteger(0);
  // SearchKey also positions the lookup on the matching row, from which the code and description
  // are read. An unknown CST leaves all three columns unset, yet the row is still written.
  if (Trim(FCodCSTICMSLay) != "#" && FDAOCST->SearchKey("BDCSTICMS", {Variant(FCodCSTICMSLay)})) {
    d.FieldByName("BDCODCSTICMS").SetAsInteger(FDAOCST->FieldByName("BDCODCSTICMS").AsInteger());
    if (TField* f = Coluna(d, "bdCSTICMS")) f->SetAsString(FCodCSTICMSLay);
    if (TField* f = Coluna(d, "bdDESCSTICMS")) f->SetAsString(FDAOCST->FieldByName("BDDESCRICAO").AsString());
  }
  SomaReal(d, "BDQUANTIDADE", FQuantidadeLay);
  SomaReal(d, "BDVALORUNITARIO", FValorUnitarioLay);
  SomaReal(d, "BDBASECALCICMS", FBaseCalcICMSLay);
  SomaReal(d, "BDALIQICMS", FAliqICMSLay);
  SomaReal(d, "BDVLRICMS", FVlrICMSLay);
  // Advances for every appended row, even when the dataset lacks the column.
  ++FContadorVinculo;
  if (TField* f = Coluna(d, "BDORDVINCPRO")) f->SetAsInteger(FContadorVinculo);
  if (TField* f = Coluna(d, "BDORIGEMPROD")) f->SetAsInteger(static_cast<int>(FOrigemProd));
  // Must come before Post, while the row is still open for editing.
  TRegistroImportacao::GravaSessao(d);
  d.Post();
}

int TDadosInicializacaoMGR::Show(TComponent* prSender) {
  // Cleared first so that an earlier confirmed call cannot make a closed screen look answered.
  FRetorno = false;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosInicializacaoMRC", prSender, {TObjetoTela(static_cast<TObject*>(this))});
  if (!FRetorno)
    throw Exception("Número do cupom inicial não informado: a tela de dados de inicialização da máquina " +
                    std::to_string(FNrMaq) + " foi fechada sem retorno.");
  return FNumCupIni;
}

}  // namespace escrita
