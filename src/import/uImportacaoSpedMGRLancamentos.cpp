// The document header of the SPED importer's document registers written through the entry and exit
// writers, and the per-nature totals of its analytic lines.

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/uImportacaoLancamentoEntSai.h"
#include "import/uImportacaoSpedMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRLancamentos_ {

// Situations of a cancelled document (regular and extemporaneous).
bool Cancelada(int prCodSitNF) { return prCodSitNF == 2 || prCodSitNF == 3; }

}  // namespace uImportacaoSpedMGRLancamentos_

using namespace uImportacaoSpedMGRLancamentos_;

void TImportacaoSpedMGR::SetDadosLancamento(bool /*prValidaExtemporanea*/) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r || (r->FIndOper != 0 && r->FIndOper != 1)) return;
  const bool wEntrada = r->FIndOper == 0;
  TImportacaoLancamentoEntSai* w = wEntrada ? static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoEntrada)
                                            : static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoSaida);
  if (!w) return;
  ++FDocumentosEscritos;
  // The exits written so far may go to the session: the new document is not written yet.
  if (!wEntrada) CheckWriteLancamentoSaida(false, FDocumentosEscritos);
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  int wCodTer = r->FCodTer;
  int wAltCodTer = r->FAltCodTer;
  std::string wCNPJ = r->FCGCTer;
  if (wCodTer <= 0 && Cancelada(r->FCodSitNF) && GetEditCodigoValor(FEditCodTerNotasCanc) > 0) {
    // Staged exits are linked to their participants by document: the default one goes with its own.
    wCodTer = GetEditCodigoValor(FEditCodTerNotasCanc);
    wAltCodTer = 1;
    TTextoSQL q("SELECT BDCGCTER FROM TTERCEIRO WHERE BDCODTER = ");
    q << wCodTer;
    const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
    wCNPJ = v.IsNull() ? std::string() : Trim(v.AsStringDef());
  }
  if (wCodTer > 0) w->SetCodTerLay(wCodTer);
  w->SetAltCodTerLay(wAltCodTer);
  if (!wCNPJ.empty()) w->SetCNPJTerLay(wCNPJ);
  if (!r->FIETer.empty()) w->SetIETERLay(r->FIETer);
  if (r->FSiglaUFTer != "#") w->SetUFTerLay(r->FSiglaUFTer);
  if (!r->FNomeTer.empty()) w->SetNomeTerLay(r->FNomeTer);
  if (r->FNumDocIni != -1) w->SetNumDocIniLay(Variant(r->FNumDocIni));
  if (r->FNumDocFim != -1) w->SetNumDocFimLay(Variant(r->FNumDocFim));
  else if (r->FNumDocIni != -1) w->SetNumDocFimLay(Variant(r->FNumDocIni));
  if (r->FDataEmissao.Value > 0) w->SetDataEmissaoLay(r->FDataEmissao);
  if (r->FEspecie != "#") w->SetEspecieLay(r->FEspecie);
  if (r->FSerie != "#") w->SetSerieLay(r->FSerie);
  if (r->FSubSerie != "#") w->SetSubSerieLay(r->FSubSerie);
  if (r->FModelo != "#") w->SetModeloLay(r->FModelo);
  if (r->FChaveNFE != "#") w->SetChaveNFeLay(r->FChaveNFE);
  if (r->FCONDPGTO >= 0) w->SetCondPgtoLay(r->FCONDPGTO);
  if (r->FCodSitNF >= 0) w->SetCodSitNFLay(r->FCodSitNF);
  if (r->FEmitente >= 0) w->SetEmitenteLay(r->FEmitente);
  if (r->FVALORNOTA >= Currency(0)) w->SetValorNotaLay(r->FVALORNOTA);
  if (r->FVlrFrete >= Currency(0)) w->SetVlrFreteLay(r->FVlrFrete);
  if (r->FDescontoNota >= Currency(0)) w->SetDescontoNotaLay(r->FDescontoNota);
  w->SetCodTipoLay(GetCodTipoSped());
  const TDateTime wData = r->FDataEntSai.Value > 0 ? r->FDataEntSai : r->FDataEmissao;
  if (wData.Value > 0) w->SetRefLanLay(YearOf(wData) * 100 + MonthOf(wData));
  if (wEntrada) {
    if (wData.Value > 0) FImportacaoLancamentoEntrada->SetDataEntradaEntLay(wData);
  } else if (wData.Value > 0) {
    FImportacaoLancamentoSaida->SetDataSaidaLay(wData);
  }
  w->SetRegistro(false, false);
  r->FChave = w->GetChaveLancamento();
  if (FLancamentoItemEntSaiFields) FLancamentoItemEntSaiFields->FChave = r->FChave;
  if (FLancamentoProdutosFields) FLancamentoProdutosFields->FChave = r->FChave;
  FIndOpUltNota = r->FIndOper;
}

void TImportacaoSpedMGR::SetTotalizadorCFOP() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r || r->FChave <= 0) return;
  TLancamentoPadraoMGR* m = r->FIndOper == 0   ? static_cast<TLancamentoPadraoMGR*>(FLancamentoEntradaDAO)
                            : r->FIndOper == 1 ? static_cast<TLancamentoPadraoMGR*>(FLancamentoSaidaDAO)
                                               : nullptr;
  const std::string wCFOP = Trim(Campo(3));
  if (!m || wCFOP.empty() || wCFOP.find_first_not_of("0123456789") != std::string::npos || wCFOP.size() > 7) return;
  if (!m->GetTotalizadorCFOP()) m->SetTotalizadorCFOP(new TStringList(true));
  TStringList* L = m->GetTotalizadorCFOP();
  const std::string wChave =
      std::to_string(FCodEmp) + ";" + std::to_string(r->FChave) + ";" + wCFOP + std::string(7 - wCFOP.size(), '0');
  int i = L->IndexOf(wChave);
  if (i < 0) i = L->AddObject(wChave, new TItemTotCFOP());
  if (auto* o = dynamic_cast<TItemTotCFOP*>(L->Objects(i))) o->FTotal = o->FTotal + GetValorCurr(Campo(5));
}

}  // namespace escrita
