#include "entries/accounting/uLancamentoEmpreendimentosImobDBMGR.h"

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TLancamentoEmpreendimentosImobDBMGR::Inicializa() {
  FListaDelete.clear();
  TDAOFactory::Inicializa();
  FQNAB_EMPRESAS_TLCC = nullptr;
  FArrayCompHist.clear();
  FChaveContab = 0;
  FChaveLanAnt = -1;
  FQtdTransacoes = 0;
  FOnlinePorRateio = false;
  return true;
}

bool TLancamentoEmpreendimentosImobDBMGR::GetFormulaContaImob(TTipoOnlineNat prTipo, int prTipoOper,
                                                             std::string& prFormula, std::string& prClassificacao) {
  const std::string t = std::to_string(prTipoOper);
  const std::string wPrefixo = "03.001.000000005.T0000000" + t;
  prClassificacao.clear();
  switch (prTipo) {
    case ttoLan: prFormula = "OPEIMOB(" + t + ")"; prClassificacao = wPrefixo + ".A00000222"; return true;
    case ttoPIS: prFormula = "PISIMOB(" + t + ")"; return true;
    case ttoCOFINS: prFormula = "COFINSIMOB(" + t + ")"; return true;
    case ttoAproRecMob: prFormula = "APRORECMOB(" + t + ")"; prClassificacao = wPrefixo + ".A00000242"; return true;
    case ttoVlrRecContr: prFormula = "VLRRECCONTR(" + t + ")"; prClassificacao = wPrefixo + ".A00000280"; return true;
    case ttoVlrDevContr: prFormula = "VLRDEVCONTR(" + t + ")"; prClassificacao = wPrefixo + ".A00000281"; return true;
    case ttoOpeImobDesconto: prFormula = "OPEIMOBDESC(" + t + ")"; prClassificacao = wPrefixo + ".A00000282"; return true;
    case ttoOpeImobMulta: prFormula = "OPEIMOBMULTA(" + t + ")"; prClassificacao = wPrefixo + ".A00000283"; return true;
    case ttoOpeImobJuros: prFormula = "OPEIMOBJUROS(" + t + ")"; prClassificacao = wPrefixo + ".A00000284"; return true;
    case ttoOpeImobAcrescimo: prFormula = "OPEIMOBACRES(" + t + ")"; prClassificacao = wPrefixo + ".A00000285"; return true;
    default: prFormula.clear(); return false;
  }
}

TConf_Online_Lista TLancamentoEmpreendimentosImobDBMGR::GetContas(TDateTime prData, TTipoOnlineNat prTipo,
                                                                  int prTipoOper, int prPlano) {
  TConf_Online_Lista c;
  std::string wClassif;
  if (!GetFormulaContaImob(prTipo, prTipoOper, c.wFormula, wClassif)) return c;
  c.wFormulaBusca = c.wFormula;
  c.wClassifBusca = wClassif;
  c.wPlanoOnline = prPlano;
  ProcuraContaOnline(Conexao(), prPlano, c.wFormula, DateToRef(prData), c);
  return c;
}

bool TLancamentoEmpreendimentosImobDBMGR::GetNaoContabilizar(int prCodEmp, int prEmpreendimento) {
  TTextoSQL w("select BDNAOCONTABOPIMOB from OKA_EMP_TCADEMPREENDIMENTO where BDCODEMP = ");
  w << prCodEmp << " and BDCODEMPREENDIMENTO = " << prEmpreendimento;
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty() || wLinhas[0][0].IsNull()) return false;
  return SameText(Trim(wLinhas[0][0].AsStringDef()), "TRUE");
}

std::string TLancamentoEmpreendimentosImobDBMGR::GetSQLDeletaTolOnline(int, int, int) { return ""; }

int TLancamentoEmpreendimentosImobDBMGR::GetParticipante() {
  TDAOFactory* wDono = GetParent() ? GetParent() : this;
  return CampoInteiro(wDono, "BDCODTER");
}

std::string TLancamentoEmpreendimentosImobDBMGR::GetTextoVinculo() {
  std::string w = Trim(FN("BDCODEMP").AsString()) + "." + Trim(FN("BDCHAVE").AsString());
  if (FindField("BDORDEMPGTO")) w += "." + Trim(FN("BDORDEMPGTO").AsString());
  return w;
}

std::vector<std::string> TLancamentoEmpreendimentosImobDBMGR::TomaListaDelete() {
  std::vector<std::string> w;
  w.swap(FListaDelete);
  return w;
}

void TLancamentoEmpreendimentosImobDBMGR::VerificaEmpreendimentoSCP(int prCodEmpSCP) {
  const int wEmpreendimento = FEmpreendimentoD > 0 ? FEmpreendimentoD : FEmpreendimentoC;
  if (prCodEmpSCP <= 0 || wEmpreendimento <= 0) return;
  TTextoSQL w("select bdCODEMPREENDIMENTO from OKA_EMP_TCADEMPREENDIMENTO where bdCODEMP = ");
  w << prCodEmpSCP << " and bdCODEMPREENDIMENTO = " << wEmpreendimento;
  if (!Conexao().ConsultaSQL(w.Texto()).empty()) return;
  if (FInconsistencia) {
    const TListaPK wPK = GetObjListaPK();
    FInconsistencia->Add_Informativo("Empreendimento não cadastrado na empresa SCP!", true, &wPK);
  }
  // The posting goes on without development and unit.
  FEmpreendimentoD = FEmpreendimentoC = 0;
  FUnidadeImobiliariaD = FUnidadeImobiliariaC = 0;
}

void TLancamentoEmpreendimentosImobDBMGR::ADDOnlineMov(TDC prDC, TConf_Online_Lista& prConta, Currency prValor,
                                                       TDateTime prData, bool prIncorp, bool prIsLancAdquirente) {
  if (prValor == Currency() || FValidarOnline) return;
  const int wSCP = GetCodEmpSCP();
  const int wEmpresa = wSCP >= 1 ? wSCP : CampoInteiro("BDCODEMP");
  TContabilizacaoMGR* wContab = GetContabilizacao();
  const bool wImportacao = FTypePost == tpIntegracao;
  if (!wContab) wContab = Criar_Contabilizacao(100);
  if (!wContab->GetPodeContabilizar(wEmpresa, 100, prData)) return;

  FEmpreendimentoD = FEmpreendimentoC = FUnidadeImobiliariaD = FUnidadeImobiliariaC = 0;
  int wParticipante = prIsLancAdquirente ? GetParticipanteAdquirente() : 0;
  if (wParticipante < 1) wParticipante = GetParticipante();

  // A development account of a side carries the row's development and unit on that side.
  if (prConta.wContaEmpreendimentoD > 0) {
    FEmpreendimentoD = FEmpreendimento;
    FUnidadeImobiliariaD = FUnidadeImobiliaria;
  }
  if (prConta.wContaEmpreendimentoC > 0) {
    FEmpreendimentoC = FEmpreendimento;
    FUnidadeImobiliariaC = FUnidadeImobiliaria;
  }

  TLancamentoOnline L;
  bool wPagamento = false;
  switch (prDC) {
    case TDC::D:
      L.Debito = prConta.wDebitoProv;
      if (prConta.wContaPartD > 0) L.TerceiroDebito = wParticipante;
      break;
    case TDC::C:
      L.Credito = prConta.wCreditoProv;
      if (prConta.wContaPartC > 0) L.TerceiroCredito = wParticipante;
      break;
    case TDC::T:
      L.Debito = prConta.wDebitoProv;
      L.Credito = prConta.wCreditoProv;
      if (prConta.wContaPartD > 0) L.TerceiroDebito = wParticipante;
      if (prConta.wContaPartC > 0) L.TerceiroCredito = wParticipante;
      break;
    case TDC::D_PAG:
      wPagamento = true;
      L.Debito = prConta.wDebitoPgto;
      if (prConta.wContaPartPgtoD > 0) L.TerceiroDebito = wParticipante;
      break;
    case TDC::C_PAG:
      wPagamento = true;
      L.Credito = prConta.wCreditoPgto;
      if (prConta.wContaPartPgtoC > 0) L.TerceiroCredito = wParticipante;
      break;
    case TDC::T_PAG:
      wPagamento = true;
      L.Debito = prConta.wDebitoPgto;
      L.Credito = prConta.wCreditoPgto;
      if (prConta.wContaPartPgtoD > 0) L.TerceiroDebito = wParticipante;
      if (prConta.wContaPartPgtoC > 0) L.TerceiroCredito = wParticipante;
      break;
    case TDC::C_pag_InverteConta:
      // The payment debit account receives the posting on the credit side.
      wPagamento = true;
      L.Credito = prConta.wDebitoPgto;
      if (prConta.wContaPartPgtoD > 0) L.TerceiroDebito = wParticipante;
      break;
  }
  if (L.Debito <= 0 && L.Credito <= 0) return;

  const auto [wPlanoContas, wPlanoHist] = TContabilizacaoMGR::LePlanosEmpresa(Conexao(), wEmpresa, DateToRef(prData));
  L.Empresa = wEmpresa;
  L.CodPlaPadrao = prConta.wPlanoContas > 0 ? prConta.wPlanoContas : wPlanoContas;
  L.CodHist = prConta.wPlanoHist > 0 ? prConta.wPlanoHist : wPlanoHist;
  if (L.CodHist > 0 && prConta.wHistoricoProv > 0) L.Historico = prConta.wHistoricoProv;
  L.Complemento = GetComplementoHistorico(FArrayCompHist, prConta.wCompHistProv);
  L.Data = prData;
  L.Valor = prValor;
  L.Usuario = WP_CODIGOUSUARIO();
  L.ClassifBusca = prConta.wClassifBusca;
  L.PlanoOnline = prConta.wPlanoOnline;
  L.ChaveConfig = prConta.wChave;

  if (wImportacao) {
    FChaveContab = StageLancamento(L, prConta, wEmpresa, wPagamento, prIncorp);
    return;
  }
  VerificaEmpreendimentoSCP(wSCP);
  // One transaction per row: its postings are read together.
  L.Transacao = GetTextoVinculo();
  FChaveContab = wContab->AddLancamento(L, GetInsertLanTabIntermediariaOnline());
}

int TLancamentoEmpreendimentosImobDBMGR::StageLancamento(const TLancamentoOnline& L, const TConf_Online_Lista& prConta,
                                                        int prEmpresaNab, bool prPagamento, bool prIncorp) {
  TDAOFactory* wLan = GetDAOOnlineImob(cOnlineImobLancamentos);
  TDAOFactory* wVinc = GetDAOOnlineImob(cOnlineImobVinculos);
  TDAOFactory* wUpd = GetDAOOnlineImob(cOnlineImobUpdateConta);
  TDAOFactory* wIncorp = GetDAOOnlineImob(cOnlineImobIncorporacao);
  if (!wLan || !wVinc) return 0;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  const int wChaveRow = CampoInteiro("BDCHAVE");
  // The postings of one operation share a transaction; the next operation opens another.
  if (wChaveRow != FChaveLanAnt) {
    FQtdTransacoes = wContab->GetChaveTransacao(L.Empresa, 1);
    FChaveLanAnt = wChaveRow;
  }
  const int wChave = wContab->GetChaveLancamento(L.Empresa, 1, false);
  wLan->Append();
  wLan->FN("BDCODEMP").SetAsInteger(L.Empresa);
  wLan->FN("BDCHAVE").SetAsInteger(wChave);
  if (L.CodPlaPadrao > 0) wLan->FN("BDCODPLAPADRAO").SetAsInteger(L.CodPlaPadrao);
  if (L.Usuario > 0) wLan->FN("BDCODUSU").SetAsInteger(L.Usuario);
  if (L.Debito > 0) wLan->FN("BDDEBITO").SetAsInteger(L.Debito);
  if (L.Credito > 0) wLan->FN("BDCREDITO").SetAsInteger(L.Credito);
  if (L.CodHist > 0) {
    wLan->FN("BDCODHIST").SetAsInteger(L.CodHist);
    if (L.Historico > 0) wLan->FN("BDCODTPHI").SetAsInteger(L.Historico);
  }
  if (!L.Complemento.empty()) wLan->FN("BDCOMPL").SetAsString(L.Complemento.substr(0, 250));
  wLan->FN("BDDATA").SetAsDateTime(L.Data);
  wLan->FN("BDVALOR").SetAsFloat(L.Valor.ToDouble());
  wLan->FN("BDTIPOLAN").SetAsInteger(100);
  if (L.TerceiroDebito > 0) wLan->FN("BDCODTERCEIROD").SetAsInteger(L.TerceiroDebito);
  if (L.TerceiroCredito > 0) wLan->FN("BDCODTERCEIROC").SetAsInteger(L.TerceiroCredito);
  wLan->FN("BDTRANSACAO").SetAsInteger(FQtdTransacoes);
  wLan->FN("BDTRANFECHADA").SetAsString("FALSE");
  if (TField* f = wLan->FindField("BDCONTABILIZACAO")) f->SetAsInteger(GetTipoContabilizacao());
  wLan->Post();
  if (prIncorp && wIncorp) {
    const auto wLado = [&](int prConta, int prDebCre, int prEmpre, int prUnid) {
      if (prConta <= 0 || prEmpre <= 0 || prUnid <= 0) return;
      wIncorp->Append();
      wIncorp->FN("BDCODEMP").SetAsInteger(L.Empresa);
      wIncorp->FN("BDCHAVE").SetAsInteger(wChave);
      wIncorp->FN("BDDEBCRE").SetAsInteger(prDebCre);
      wIncorp->FN("BDCODEMPREENDIMETO").SetAsInteger(prEmpre);
      wIncorp->FN("BDCODIGOUNIIMOB").SetAsInteger(prUnid);
      wIncorp->Post();
    };
    wLado(L.Debito, 0, FEmpreendimentoD, FUnidadeImobiliariaD);
    wLado(L.Credito, 1, FEmpreendimentoC, FUnidadeImobiliariaC);
  }
  wVinc->Append();
  wVinc->FN("BDCHAVE").SetAsInteger(wChave);
  wVinc->FN("BDCODEMP").SetAsInteger(CampoInteiro("BDCODEMP"));
  wVinc->FN("BDCHAVELAN").SetAsInteger(wChaveRow);
  wVinc->FN("BDCODEMPNAB").SetAsInteger(prEmpresaNab);
  if (TField* f = wVinc->FindField("BDORDEMPGTO")) f->SetAsInteger(CampoInteiro("BDORDEMPGTO"));
  wVinc->Post();
  if (wUpd) {
    wUpd->Append();
    wUpd->FN("BDCODEMP").SetAsInteger(prEmpresaNab);
    wUpd->FN("BDCHAVELAN").SetAsInteger(wChave);
    wUpd->FN("BDCODPLAPADRAO").SetAsInteger(L.CodPlaPadrao);
    wUpd->FN("BDCODTPLA").SetAsInteger(prConta.wChave);
    wUpd->FN("BDCODPLANOONLINE").SetAsInteger(prConta.wPlanoOnline);
    wUpd->FN("BDCHAVE").SetAsInteger(prConta.wChave);
    wUpd->FN("BDCHAVETITULO").SetAsInteger(prConta.wChaveConfig);
    wUpd->FN("BDTIPOLAN").SetAsInteger(prPagamento ? 1 : 0);
    wUpd->FN("BDCLASSIFBUSCA").SetAsString(prConta.wClassifBusca);
    wUpd->FN("BDCLASSIFTITULO").SetAsString(prConta.wClassifTitulo);
    wUpd->Post();
  }
  return wChave;
}

void TLancamentoEmpreendimentosImobDBMGR::SetChaveLancamentoOnLineImportacao(TComponent* /*prOwner*/,
                                                                            const std::vector<TDAOFactory*>& prListaDAO) {
  TDAOFactory* wOperacoes = nullptr;
  for (TDAOFactory* d : prListaDAO)
    if (d && AnsiUpperCase(d->GetDescricaoTreeViewImportacao()) == AnsiUpperCase("Lançamento de operações imobiliárias"))
      wOperacoes = d;
  if (!wOperacoes || wOperacoes->GetQtdChavesImportacao() == 0) return;
  for (TDAOFactory* d : prListaDAO) {
    if (!d) continue;
    const std::string wNodo = AnsiUpperCase(d->GetDescricaoTreeViewImportacao());
    if (wNodo != AnsiUpperCase("Lançamento de operações imobiliárias") &&
        wNodo != AnsiUpperCase("Pagamento de operações imobiliárias"))
      continue;
    for (TDAOFactory* o : d->FListaDAOOnLine) {
      if (!o || !(o->InheritsFrom("TTOL_OKA_EMP_TMOVOPIMOB_F200MGR") || o->InheritsFrom("TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR")))
        continue;
      for (o->First(); !o->Eof(); o->Next()) {
        int k = 0;
        if (!wOperacoes->GetChaveImportacao(o->FN("BDCHAVELAN").AsString(), k) || k <= 0) continue;
        o->Edit();
        o->FN("BDCHAVELAN").SetAsInteger(k);
        o->Post();
      }
    }
  }
}

}  // namespace escrita
