#include "import/stock/uImportacaoOperacaoCartao1601.h"

#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {


TImportacaoOperacaoCartao1601::TImportacaoOperacaoCartao1601(TComponent* prOwner)
    : TComponent(prOwner), FOwner(prOwner) {
  InicializaVariaveis();
}

TImportacaoOperacaoCartao1601::~TImportacaoOperacaoCartao1601() {
  FDaoLancOpeCartao1601 = nullptr;
  FDAOTerceiro = nullptr;
}

void TImportacaoOperacaoCartao1601::InicializaVariaveis() {
  FCodTerIP = FCodTerIT = 0;
  FNomeTerIP.clear();
  FNomeTerIT.clear();
  FCNPJTerIP.clear();
  FCNPJTerIT.clear();
}

void TImportacaoOperacaoCartao1601::ResolveNaBase(int prCodLay, std::string& prCNPJ, int& prCodTer,
                                                  std::string& prNome) {
  // By CNPJ/CPF or nickname; else by the code (the one found before, or the line's).
  const auto* p =
      FBase.Procura(FDaoLancOpeCartao1601->Conexao(), prCodTer >= 1 ? prCodTer : prCodLay, prCNPJ);
  if (!p) return;
  prCodTer = p->Codigo;
  prNome = p->Nome;
  prCNPJ = p->CNPJ;
}

void TImportacaoOperacaoCartao1601::Resolve(int prModo, int prCodLay, std::string& prCNPJ, int& prCodTer,
                                            std::string& prNome) {
  if (prModo == 0) {
    ResolveNaBase(prCodLay, prCNPJ, prCodTer, prNome);
    return;
  }
  if (prModo != 1 || !FDAOTerceiro) return;
  TDAOFactory* t = FDAOTerceiro;
  bool wAchou = false;
  if (TBuscaParticipanteRegistro::DocumentoDado(prCNPJ))
    wAchou = t->SearchKey("BDCGCTER", {Variant(Trim(prCNPJ))});
  else if (prCodLay > 0)
    wAchou = t->SearchKey("BDCODTER", {Variant(prCodLay)});
  if (!wAchou) return;
  prCodTer = static_cast<int>(t->FN("BDCODTER").AsInteger());
  prCNPJ = TDAOFactory::CampoTexto(t, "BDCGCTER");
  prNome = TDAOFactory::CampoTexto(t, "BDNOMETER");
}

void TImportacaoOperacaoCartao1601::SetDadosTerceirosIP() {
  Resolve(FAltCodParIPLay, FCodParIPLay, FCNPJTerIP, FCodTerIP, FNomeTerIP);
}

void TImportacaoOperacaoCartao1601::SetDadosTerceirosIT() {
  Resolve(FAltCodParITLay, FCodParITLay, FCNPJTerIT, FCodTerIT, FNomeTerIT);
}

void TImportacaoOperacaoCartao1601::SetRegistro() {
  if (!FDaoLancOpeCartao1601) throw Exception("Programador: o DAO das operações com cartão 1601 não foi definido.");
  // Either participant to be found among the import's participants needs them, before any lookup.
  if (!FDAOTerceiro && (FAltCodParIPLay == 1 || FAltCodParITLay == 1)) {
    MessageDlgKVT("Faltou setar o DAO de Terceiros", mtWarning, {mbOK}, 0);
    return;
  }
  if (FCodParIPLay > 0) SetDadosTerceirosIP();
  if (FCodParITLay > 0) SetDadosTerceirosIT();
  TOKA_EMP_TMOVOPECARTAO1601MGR& d = *FDaoLancOpeCartao1601;
  FChaveLancamento = ++FSeqChave[FCodEmpLay];
  d.Append();
  d.SetCHAVE(FChaveLancamento);
  d.SetCODEMP(FCodEmpLay);
  if (FCodTerIP > 0) {
    d.SetCODPARIP(FCodTerIP);
    if (TField* f = d.FindField("BDNOMETERIP")) f->SetAsString(FNomeTerIP);
    if (TField* f = d.FindField("BDCNPJIP")) f->SetAsString(TBuscaParticipanteRegistro::Digitos(FCNPJTerIP));
  }
  if (FCodTerIT > 0) {
    d.SetCODPARIT(FCodTerIT);
    if (TField* f = d.FindField("BDNOMETERIT")) f->SetAsString(FNomeTerIT);
    if (TField* f = d.FindField("BDCNPJIT")) f->SetAsString(TBuscaParticipanteRegistro::Digitos(FCNPJTerIT));
  }
  if (FAltCodParIPLay >= 0)
    if (TField* f = d.FindField("BDALTCODTERIP")) f->SetAsInteger(FAltCodParIPLay);
  if (FAltCodParITLay >= 0)
    if (TField* f = d.FindField("BDALTCODTERIT")) f->SetAsInteger(FAltCodParITLay);
  d.SetREFERENCIA(FRefLay);
  d.SetVLRVENDAS(FVlrVendasLay);
  d.SetVLRSERVICO(FVlrServicoLay);
  d.SetVLRTOTAL(FVlrTotalLay);
  d.Post();
}

}  // namespace escrita
