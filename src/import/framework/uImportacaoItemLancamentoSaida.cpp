#include "import/framework/uImportacaoItemLancamentoSaida.h"

#include <algorithm>

#include "core/uCnaeDBMGR.h"
#include "core/uUtil_YK.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500DBMGR.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/taxes/uOKA_EMP_TMOVITENSCTR.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "simples/uImportacaoPlanilhaSNDebCred.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

namespace uImportacaoItemLancamentoSaida_ {
// The YYYYMM reference of a date; 0 for no date.
int ReferenciaData(TDateTime prData) {
  if (prData.Value <= 0) return 0;
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}
}  // namespace uImportacaoItemLancamentoSaida_

TImportacaoItemLancamentoSaida::TImportacaoItemLancamentoSaida(TComponent* prOwner)
    : TImportacaoItemLancamentoEntSai(prOwner) {
  InicializaVariaveis();
  FImportacaoPlanilhaSNDebito = std::make_unique<TImportacaoPlanilhaSNDebito>(prOwner);
}

TImportacaoItemLancamentoSaida::~TImportacaoItemLancamentoSaida() = default;

void TImportacaoItemLancamentoSaida::InicializaVariaveis() {
  TImportacaoItemLancamentoEntSai::InicializaVariaveis();
  FICMSFreteSaiLay = FAcrecFinSaiLay = Currency(-1);
  FRegExpSaiLay = "#";
  FCodCidLay = -1;
  FICMSUFDestDoRegistro = false;
}

void TImportacaoItemLancamentoSaida::SetVLRICMS_UF_DESTLay(Currency v) {
  FVLRICMS_UF_DESTLay = v;
  FICMSUFDestDoRegistro = true;
}

void TImportacaoItemLancamentoSaida::InicializaDocumento() {
  TImportacaoItemLancamentoEntSai::InicializaDocumento();
  // A document that does not give the destination state's ICMS never takes the previous one's.
  if (!FICMSUFDestDoRegistro) FVLRICMS_UF_DESTLay = Currency();
}

bool TImportacaoItemLancamentoSaida::HugeFile() { return GetDAOItem() && GetDAOItem()->GetHugeFileForTpIntegracao(); }

void TImportacaoItemLancamentoSaida::SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT,
                                                 bool prAplicaPlano) {
  if (CabecalhoJaExistente()) return;
  TLancamentoItemEntSaiMGR* IS = GetDAOItemEntSai();
  const bool wIntegrado = IS && IS->GetIsCFOPServicoIntegrado();
  // 1
  if (wIntegrado) SetCodNatLay(NaturezaServicoIntegrado(GetCodNatLay(), true));
  // 2, 3
  TImportacaoItemLancamentoEntSai::SetRegistro(prTrocaGlobal, prVlrContabAjustado, prImpTxtKVT, prAplicaPlano);
  if (Dado(FICMSFreteSaiLay)) Soma("BDICMSFRETESAI"_dao, FICMSFreteSaiLay);
  if (Dado(FAcrecFinSaiLay)) Soma("BDACRECFINSAI"_dao, FAcrecFinSaiLay);
  if (Trim(FRegExpSaiLay) != "#") Col("BDREGEXPSAI"_dao).SetAsString(Trim(FRegExpSaiLay));
  if (FCodCidLay >= 0) Col("BDCODCID"_dao).SetAsInteger(FCodCidLay);
  // 4-10
  AjustesEPlanosLinha(prTrocaGlobal, prVlrContabAjustado, prAplicaPlano);
  DestacaValoresST();
  DestacaValoresIPI();
  // 11, 12: an integrated service line, or one staged in the session tables, has no SN bases here.
  if (!wIntegrado && !HugeFile()) SetSimplesNacional();
  SetValorNota(prVlrContabAjustado);
  GetDAOItem()->Post();
  InsertKey();
  SetVarAliquotaICMSAux();
  // 13-15
  LancaCPRB();
  const Currency wFCP = GetFCPRETIDO() > Currency() ? GetFCPRETIDO() : Currency();
  LancaDapiLinha(GetVlrOriginalST(), Moeda("BDVLRST"_dao) + wFCP);
  SetDadosLancamentoSNDebito();
  // 16
  const bool wSegregacao = Owner() && Owner()->Owner() && SameText(Owner()->Owner()->ClassName(), "TfrConsultaSegregacaoCFOP");
  if (!wSegregacao && (!LocalizaCabecalho() || CodTipoCabecalho() != 103 || prVlrContabAjustado))
    AplicaPlanoCCAutoLinha("S");
}

bool TImportacaoItemLancamentoSaida::GetVerificaCNAECTR(int prCodCNAE) {
  if (!FDaoCNAE) {
    FDaoCNAE = TCnaeMGR::CreateMgr(this, false);
    FDaoCNAE->SetConexao(&GetDAOItem()->Conexao());
    FDaoCNAE->CommandText("select * from TCNAE");
  }
  if (!FDaoCNAE->SearchKey("BDCODCNAE", {Variant(prCodCNAE)})) return false;
  const std::string w = Trim(TDAOFactory::CampoTexto(FDaoCNAE, "BDCLASSIFICACAO"_dao)).substr(0, 7);
  return w == "49.30-2" || w == "49.21-3" || w == "49.22-1";
}

void TImportacaoItemLancamentoSaida::LancaCPRB() {
  const int wModelo = ModeloCabecalho();
  if (wModelo != 8 && wModelo != 13 && wModelo != 57 && wModelo != 63 && wModelo != 67) return;
  TDAOFactory* I = GetDAOItem();
  TDAOFactory* C = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(I, "TOKA_EMP_TMOVSAIITENSCTRMGR");
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!C || !E) return;
  // The company's activity: its row's when the company data carries it, else the registry's.
  int wCNAE = 0;
  if (E->FindField("BDCODCNAE"_dao)) {
    wCNAE = TDAOFactory::CampoInteiro(E, "BDCODCNAE"_dao);
  } else {
    TTextoSQL w("select BDCODCNAE from TEMPRESAS where BDCODEMP = ");
    w << GetCodEmpLay();
    const Variant v = I->Conexao().ValorSQL(w.Texto());
    wCNAE = v.IsNull() ? 0 : v.AsInteger();
  }
  if (!GetVerificaCNAECTR(wCNAE)) return;
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
  if (C->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)})) return;
  const std::string wClasse = Trim(TDAOFactory::CampoTexto(FDaoCNAE, "BDCLASSIFICACAO"_dao)).substr(0, 7);
  const std::string wAtividade = wClasse == "49.21-3" || wClasse == "49.22-1" ? "00000060" : "00000140";
  C->Append();
  if (C->GetHugeFileForTpIntegracao())
    if (TField* f = C->FindField("BDSESSAO"_dao)) f->SetAsInteger(C->GetSessaoImp());
  C->FieldByName("BDCODEMP"_dao).SetAsInteger(wEmp);
  C->FieldByName("BDCHAVE"_dao).SetAsInteger(wChave);
  C->FieldByName("BDORDEM"_dao).SetAsInteger(wOrdem);
  // The activity as it is valid at the issue date of the document.
  const TDateTime wEmissao = GetDAOLancPadrao()->CampoData("BDDATAEMISSAO");
  TTextoSQL w("select BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV from OKA_BASE_TTABATVCONPREV where BDCODIGOATVPREV = ");
  w.Literal(wAtividade) << " and (BDDATAINIPREV is null or BDDATAINIPREV <= ";
  w.Data(wEmissao) << ") and (BDDATAFIMPREV is null or BDDATAFIMPREV >= ";
  w.Data(wEmissao) << ") order by BDORDENATVPREV";
  const auto wAtv = I->Conexao().ConsultaSQL(w.Texto());
  if (!wAtv.empty()) {
    C->FieldByName("BDORDENATVPREV"_dao).SetAsInteger(wAtv[0][0].AsInteger());
    if (TField* f = C->FindField("BDCODIGOATVPREV"_dao)) f->SetAsVariant(wAtv[0][1]);
    if (TField* f = C->FindField("BDDESCPREV"_dao)) f->SetAsVariant(wAtv[0][2]);
  }
  C->Post();
}

std::string TImportacaoItemLancamentoSaida::SiglaUFTerceiro() {
  if (!LocalizaCabecalho()) return "#";
  TDAOFactory* H = GetDAOLancPadrao();
  TLancamentoPadraoMGR* L = GetLancamentoPadraoMGR();
  TDAOFactory* T = L ? L->GetDAOTerceiros() : nullptr;
  if (!T || !T->Active() || T->IsEmpty() || !T->SearchKey("BDCODTER", {Variant(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao))}))
    return "#";
  if (TField* f = T->FindField("BDSIGLAUF"_dao); f && !Trim(f->AsString()).empty()) return Trim(f->AsString());
  TTextoSQL w("select BDSIGLAUF from TUF where BDCODUF = ");
  w << TDAOFactory::CampoInteiro(T, "BDCODUF"_dao);
  Variant v = H->Conexao().ValorSQL(w.Texto());
  // A participant registered by the run has its city and no state yet: the city's state.
  if (v.IsNull() && TDAOFactory::CampoInteiro(T, "BDCODCID"_dao) > 0) {
    TTextoSQL c("select u.BDSIGLAUF from TCIDADE c join TUF u on u.BDCODUF = c.BDCODUF where c.BDCODCID = ");
    c << TDAOFactory::CampoInteiro(T, "BDCODCID"_dao);
    v = H->Conexao().ValorSQL(c.Texto());
  }
  return v.IsNull() ? std::string("#") : Trim(v.AsString());
}

void TImportacaoItemLancamentoSaida::SetDadosLancamentoSNDebito() {
  TImportacaoPlanilhaSNDebito* D = FImportacaoPlanilhaSNDebito.get();
  if (!D || !D->GetDaoPlanilhaSNDeb()) return;
  TDAOFactory* I = GetDAOItem();
  D->InicializaVariaveis();
  // Whether the company is in the Simples Nacional is read from its data (none: never).
  D->SetDAOEmpresa(DadosEmpresaRegistro());
  D->SetCODEMP_Lay(TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao));
  D->SetREFERENCIA_Lay(LocalizaCabecalho()
                           ? uImportacaoItemLancamentoSaida_::ReferenciaData(GetDAOLancPadrao()->CampoData("BDDATAEMISSAO"))
                           : 0);
  // The writer runs once per product line and the debit writer adds onto the item's row: it is
  // handed what the item's accounting value gained since its row was last written, so the row
  // holds the item's value (not the sum of its running totals).
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
  Currency wJaLancado;
  if (TOKA_EMP_TPLANILHASNDEBMGR* P = D->GetDaoPlanilhaSNDeb();
      P->Active() && P->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)})) {
    wJaLancado = P->GetVALORDEB();
    if (Moeda("BDVLRCONTAB"_dao) == wJaLancado) return;
  }
  D->SetVALORDEB_Lay(Moeda("BDVLRCONTAB"_dao) - wJaLancado);
  D->SetCHAVE_Lay(wChave);
  D->SetORDEM_Lay(wOrdem);
  D->SetCODNATOP_Lay(TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao));
  D->SetUF_Lay(SiglaUFTerceiro());
  D->SetRegistro();
}

void TImportacaoItemLancamentoSaida::AplicaAcoesCFOP() {
  TImportacaoItemLancamentoEntSai::AplicaAcoesCFOP();
  AplicaPlanoCFOPLinha(1);
}

void TImportacaoItemLancamentoSaida::AplicaAcoes() {
  TDadosComplementares d;
  d.Inicializa();
  d.VlrFrete = GetVlrFrete();
  d.VlrPedagio = GetVlrPedagio();
  d.vlrIcmsDifal = FVLRICMS_UF_DESTLay;
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  const bool wSped = E && TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao) > 0;
  // The line's F500 row, when the importer asks for it.
  auto* wF500 = dynamic_cast<TOKA_EMP_TF500SAIMGR*>(
      TUtilImportacao_Padrao_Treeview::GetDAOAgregado(GetDAOItem(), "TOKA_EMP_TF500SAIMGR"));
  if (wF500 && wF500->GetSetarRegistro()) {
    wF500->SetOrdemLay(TDAOFactory::CampoInteiro(GetDAOItem(), "BDORDEM"_dao));
    wF500->SetChaveLayLay(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCHAVE"_dao));
    wF500->SetRegistro();
  }
  if (wSped && ModeloCabecalho() == 59) {
    // CF-e SAT: the header stands for the SPED register; its PIS/COFINS totals add up what the
    // plans write line by line.
    TDAOFactory* H = GetDAOLancPadrao();
    auto wTotal = [&](const char* c) {
      TField* f = H->FindField(c);
      return f ? f->AsCurrency() : Currency();
    };
    Currency wPIS = wTotal("BDVLRTOTPIS"), wCOFINS = wTotal("BDVLRTOTCOFINS");
    if (GetOrdemLancamento() == 1) FSomouC800 = false;
    AplicaPlanosLinha(tltSaidas, H, nullptr, d);
    if (wTotal("BDVLRTOTPIS") != wPIS || wTotal("BDVLRTOTCOFINS") != wCOFINS) {
      if (!FSomouC800) wPIS = wCOFINS = Currency();
      FSomouC800 = true;
    }
    if (FSomouC800) {
      H->Edit();
      for (auto [c, v] : {std::pair{"BDVLRTOTPIS", wPIS}, std::pair{"BDVLRTOTCOFINS", wCOFINS}})
        if (TField* f = H->FindField(c); f && f->AsCurrency() != v) f->SetAsCurrency(f->AsCurrency() + v);
      H->Post();
    }
    return;
  }
  AplicaPlanosLinha(tltSaidas, DAOSpedDoModelo(), wF500, d);
}

void TImportacaoItemLancamentoSaida::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TImportacaoItemLancamentoEntSai::PreencheParametroFiltroTroca(prParametro);
  prParametro.SetiTIPOLAN(2);
  prParametro.SetiCODCSTICMSSAIFIL(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODCSTICMS"_dao));
  if (LocalizaCabecalho() && GetDAOLancPadrao()->InheritsFrom("TLancamentoSaidaMGR")) {
    prParametro.SetsCNPJTER(TDAOFactory::CampoTexto(GetDAOLancPadrao(), "BDCNPJ"_dao));
    prParametro.SetsNOMETER(TDAOFactory::CampoTexto(GetDAOLancPadrao(), "BDNOMETER"_dao));
  }
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E || TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao) <= 0) return;
  TDAOFactory* S = ModeloCabecalho() == 59 ? GetDAOLancPadrao() : DAOSpedDoModelo();
  if (!S) return;
  if (S != GetDAOLancPadrao() &&
      !S->SearchKey("BDCODEMP;BDCHAVE", {Variant(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODEMP"_dao)),
                                         Variant(TDAOFactory::CampoInteiro(GetDAOItem(), "BDCHAVE"_dao))}))
    return;
  auto wMoeda = [&](const char* c) {
    TField* f = S->FindField(c);
    return f ? f->AsCurrency().ToDouble() : 0.0;
  };
  if (S == GetDAOLancPadrao() || S->InheritsFrom("TOKA_EMP_TC100MGR")) {
    prParametro.SetdVlrPIS(wMoeda("BDVLRTOTPIS"));
    prParametro.SetdVlrCofins(wMoeda("BDVLRTOTCOFINS"));
  } else {
    prParametro.SetiCODCSTCOFSAIFIL(TDAOFactory::CampoInteiro(S, "BDCODCSTCOF"_dao));
    prParametro.SetiCODCSTPISSAIFIL(TDAOFactory::CampoInteiro(S, "BDCODCSTPIS"_dao));
    prParametro.SetdVlrPIS(wMoeda("BDVLRPIS"));
    prParametro.SetdVlrCofins(wMoeda("BDVLRCOFINS"));
  }
}

void TImportacaoItemLancamentoSaida::AplicaAcoesCAT() {
  TImportacaoItemLancamentoEntSai::AplicaAcoesCAT();
  if (GetParametroTrocaCATSP()) GetParametroTrocaCATSP()->iTIPOLAN = 2;
  TLancamentoItemEntSaiMGR* I = GetDAOItemEntSai();
  TDAOFactory* wDif = nullptr;
  if (I) {
    TDAOFactory* d = I->GetDiferencialAliquota();
    wDif = d && d->Active() && !d->IsEmpty() ? d : I->GetDiferencialAliquotaPR();
  }
  AplicaPlanosEstaduais(wDif, nullptr);
}

void TImportacaoItemLancamentoSaida::SetAjusteValoresICMS_SN() {
  TImportacaoItemLancamentoEntSai::SetAjusteValoresICMS_SN();
  ReducaoEmpresaLinha("BDREDBCICMSSAI");
}

void TImportacaoItemLancamentoSaida::SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog) {
  if (GetDAOPlanoAcoesCCAuto() && prCodEmp > 0) GetDAOPlanoAcoesCCAuto()->SalvaLogConsulta(prPastaLog, prCodEmp, "SAI");
}

}  // namespace escrita
