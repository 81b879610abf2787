#include "import/writers/uImportacaoC850Padrao.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uYKTypes.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoC850Padrao_ {
const char* const cChaveItemC850 = "BDCODEMP;BDCHAVE;BDORDEM";
}  // namespace uImportacaoC850Padrao_

TImportacaoC850Padrao::TImportacaoC850Padrao(TComponent*) { InicializaVariaveis(); }

TImportacaoC850Padrao::~TImportacaoC850Padrao() {
  FDAOC850 = nullptr;
  FImportacaoMovItem = nullptr;
}

void TImportacaoC850Padrao::InicializaVariaveis() {
  FCODEMP_Lay = FCHAVE_Lay = FORDEM_Lay = FCODCSTICMS_Lay = FCODOBS_Lay = FAltCodOBS_Lay =
      TRegistroImportacao::cInteiroNaoDado;
  FCSTICMS_Lay = FNOMEOBS_Lay = TRegistroImportacao::cTextoNaoDado;
  FALIQICMS_Lay = FVLROPER_Lay = FVLRBCICMS_Lay = FVLRICMS_Lay = FVLRREDBC_Lay = TRegistroImportacao::cMoedaNaoDada;
  FOrdemC850 = 0;
}

void TImportacaoC850Padrao::SetCST(const std::string& prCST) {
  if (!FDAOC850) return;
  FDAOC850->CriarDaoCST();
  TOKA_BASE_TTABCSTICMSMGR* wCST = FDAOC850->GetDAOTABCSTICMS();
  if (!wCST || !wCST->SearchKey("BDCSTICMS", {Variant(prCST)})) return;
  FCODCSTICMS_Lay = TDAOFactory::CampoInteiro(wCST, "BDCODCSTICMS");
  FCSTICMS_Lay = TDAOFactory::CampoTexto(wCST, "BDCSTICMS");
}

void TImportacaoC850Padrao::SetRegistro() {
  if (!FDAOC850) throw Exception("Importação do registro C850 sem a tabela de destino.");
  TDAOFactory& d = *FDAOC850;
  // 1: whether the dataset stands on a row of another item line, or the last row written was of
  // another item line (under an item manager the dataset shows the current line's rows only, so
  // its current row says nothing of the counter).
  const bool wOutroItem = (!d.IsEmpty() && !d.Eof() &&
                           (TDAOFactory::CampoInteiro(&d, "BDCODEMP") != FCODEMP_Lay ||
                            TDAOFactory::CampoInteiro(&d, "BDCHAVE") != FCHAVE_Lay ||
                            TDAOFactory::CampoInteiro(&d, "BDORDEM") != FORDEM_Lay)) ||
                          FCodEmpAnt != FCODEMP_Lay || FChaveAnt != FCHAVE_Lay || FOrdemAnt != FORDEM_Lay;
  if (ExisteRegistro()) {
    // 2
    d.Edit();
    FOrdemC850 = TDAOFactory::CampoInteiro(&d, "BDCODIGO");
  } else {
    // 3: back on an item written before, the next number is the count of its rows plus 1.
    if (FContador > 0 && wOutroItem) {
      FContador = 0;
      const std::vector<Variant> wItem{Variant(FCODEMP_Lay), Variant(FCHAVE_Lay), Variant(FORDEM_Lay)};
      if (d.SearchKey(uImportacaoC850Padrao_::cChaveItemC850, wItem))
        for (; !d.Eof() && TDAOFactory::CampoInteiro(&d, "BDCODEMP") == FCODEMP_Lay &&
               TDAOFactory::CampoInteiro(&d, "BDCHAVE") == FCHAVE_Lay &&
               TDAOFactory::CampoInteiro(&d, "BDORDEM") == FORDEM_Lay;
             d.Next())
          ++FContador;
    }
    ++FContador;
    d.Append();
    d.FieldByName("BDCODIGO").SetAsInteger(FContador);
    FOrdemC850 = FContador;
  }
  // 4
  TRegistroImportacao::GravaSessao(d);
  // 5
  d.FieldByName("BDCODEMP").SetAsInteger(FCODEMP_Lay);
  d.FieldByName("BDCHAVE").SetAsInteger(FCHAVE_Lay);
  d.FieldByName("BDORDEM").SetAsInteger(FORDEM_Lay);
  if (FCODOBS_Lay > 0) d.FieldByName("BDCODOBS").SetAsInteger(FCODOBS_Lay);
  if (FCODCSTICMS_Lay > 0) d.FieldByName("BDCODCSTICMS").SetAsInteger(FCODCSTICMS_Lay);
  // 6
  TRegistroImportacao::Soma(d, "BDVLRBCICMS", FVLRBCICMS_Lay);
  TRegistroImportacao::Grava(d, "BDALIQICMS", FALIQICMS_Lay);
  TRegistroImportacao::Soma(d, "BDVLROPER", FVLROPER_Lay);
  TRegistroImportacao::Soma(d, "BDVLRICMS", FVLRICMS_Lay);
  // 7: the texts, on the datasets that carry them.
  if (Trim(FCSTICMS_Lay) != "#")
    if (TField* f = d.FindField("BDCSTICMS")) f->SetAsString(FCSTICMS_Lay);
  if (Trim(FNOMEOBS_Lay) != "#")
    if (TField* f = d.FindField("BDNOMEOBS")) f->SetAsString(FNOMEOBS_Lay);
  // 8
  FCodEmpAnt = FCODEMP_Lay;
  FChaveAnt = FCHAVE_Lay;
  FOrdemAnt = FORDEM_Lay;
  d.Post();
  // 9
  AplicaAcoes();
}

bool TImportacaoC850SAI::ExisteRegistro() {
  TDAOFactory& d = *FDAOC850;
  if (!d.SearchKey(uImportacaoC850Padrao_::cChaveItemC850,
                   {Variant(FCODEMP_Lay), Variant(FCHAVE_Lay), Variant(FORDEM_Lay)})) {
    FContador = 0;
    return false;
  }
  return d.SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDCODCSTICMS;BDALIQICMS",
                     {Variant(FCODEMP_Lay), Variant(FCHAVE_Lay), Variant(FORDEM_Lay), Variant(FCODCSTICMS_Lay),
                      Variant(FALIQICMS_Lay)});
}

void TImportacaoC850Padrao::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  if (FImportacaoMovItem) FImportacaoMovItem->PreencheParametroFiltroTroca(prParametro);
}

void TImportacaoC850Padrao::AplicaAcoes() {
  TImportacaoItemLancamentoEntSai* I = FImportacaoMovItem;
  if (!I || !I->GetDAOAcoesTroca() || !I->GetDAOItem()) return;
  TDadosComplementares wDados;
  wDados.Inicializa();
  wDados.VlrFrete = I->GetVlrFrete();
  wDados.VlrPedagio = I->GetVlrPedagio();
  Currency wContab = I->GetVlrContabLay();
  // The item line was written with its plans already: only the C850 row takes what they set.
  I->GetDAOAcoesTroca()->AplicaAcoesItemLanc(
      I->GetDAOItem(), FDAOC850, tltSaidas, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); },
      wDados, wContab, nullptr, nullptr, true, nullptr);
}

}  // namespace escrita
