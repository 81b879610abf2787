// Item check of a staged service entry: the payroll link of the row, repetitions of stored entries,
// the stored entries that the document-capture service reports cancelled, and the first digit of
// each item's nature of operation.

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace lancservitens {

bool TextoFalse(TField* prCampo) { return prCampo != nullptr && UpperCase(Trim(prCampo->AsString())) == "FALSE"; }

int InteiroOuZero(TField* prCampo) { return prCampo == nullptr || prCampo->IsNull() ? 0 : prCampo->AsInteger(); }

}  // namespace lancservitens

std::string TLancamentoServicoMGR::ChaveTomados(const std::string& prNumDocIni, int prCodTer, double prValor) {
  char wValor[40];
  std::snprintf(wValor, sizeof wValor, "%.2f", prValor);
  // Each field in its own place: the number's length first, so that no number and participant run
  // together into another pair (receipt "1" of worker 23 against receipt "12" of worker 3).
  const std::string wNumero = Trim(prNumDocIni);
  return IntToStr(static_cast<int>(wNumero.size())) + ":" + wNumero + "|" + IntToStr(prCodTer) + "|" + wValor;
}

std::string TLancamentoServicoMGR::GetChaveTomadosAtual() {
  return ChaveTomados(FN("BDNUMDOCINI").AsString(), GetCODTER(), FN("BDVALORNOTA").AsFloat());
}

bool TLancamentoServicoMGR::IsPessoaFisica(int prCodTer) {
  if (FDAOTerceiros != nullptr && FDAOTerceiros->FindField("BDCGCTER") != nullptr &&
      FDAOTerceiros->SearchKey("BDCODTER", {Variant(prCodTer)}))
    return SoNumeros(FDAOTerceiros->FN("BDCGCTER").AsString()).size() == 11;
  const Variant w =
      Conexao().ValorSQL("select first 1 BDCGCTER from TTERCEIRO where BDCODTER = " + IntToStr(prCodTer));
  return !VarIsNull(w) && SoNumeros(w.AsString()).size() == 11;
}

void TLancamentoServicoMGR::SetListaLancamentosTomados(TDAOFactory* prDAO) {
  const std::string wChave = ChaveTomados(prDAO->FN("BDNUMDOCINI").AsString(), prDAO->FN("BDCODTER").AsInteger(),
                                          prDAO->FN("BDVALORNOTA").AsFloat());
  auto i = FListaLancamentosTomados.find(wChave);
  if (i == FListaLancamentosTomados.end())
    FListaLancamentosTomados[wChave] = TListaTomados{prDAO->FN("BDCHAVE").AsInteger(), 1};
  else
    ++i->second.QTD;
}

void TLancamentoServicoMGR::CarregaLancamentosTomados() {
  FListaLancamentosTomados.clear();
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(this));
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText(
      "select mov.bdcodemp,mov.bdCHAVE,mov.bdnumdocini, mov.BDCODTER, mov.BDVALORNOTA, mov.bdcodtipo, mov.bdtiplan "
      "from OKA_EMP_TMOVSER mov where mov.bdtiplan = 1 and exists (select 1 from TMP_OKA_EMP_TMOVSER aux where "
      "aux.bdcodemp = mov.bdcodemp and aux.bdnumdocini = mov.bdnumdocini and aux.bdcodter = mov.bdcodter and "
      "aux.bdvalornota = mov.bdvalornota) order by mov.bdcodemp, mov.bdchave");
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
    if (GetLancamentoIntegradoFolha(wSQL->FN("BDCODEMP").AsInteger(), wSQL->FN("BDCHAVE").AsInteger(), true) &&
        IsPessoaFisica(wSQL->FN("BDCODTER").AsInteger()))
      SetListaLancamentosTomados(wSQL.get());
}

void TLancamentoServicoMGR::SetDAOTerceirosExistentes() {
  TLancamentoServico::SetDAOTerceirosExistentes();
  SetDAOTerceiros(TTERCEIROMGR::GetDAOTerceiro(Owner(), GetObjListaDaoConsulta()));
}

void TLancamentoServicoMGR::SetListaLancamentoServicoFatura(int prEmpresa) {
  const Variant wEsc =
      Conexao().ValorSQL("select first 1 BDCODESC from TESCRITORIO where BDCODEMPINTEG = " + IntToStr(prEmpresa));
  if (VarIsNull(wEsc) || wEsc.AsInt64() <= 0) return;
  auto wLista = std::make_unique<TListaLancServicoFatura>();
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(this));
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText(
      "select distinct tmp.bdcodemp, tmp.bdchave, tmp.bdchavenfe, serfat.bdcodcli, serfat.bdcodesc, "
      "serfat.bdchavefatura from tmp_oka_emp_tmovser tmp inner join druv_esc_trpsemitlote r on (r.bdcodesc = " +
      IntToStr(wEsc.AsInt64()) +
      " and Upper(r.bdcodverificacao) = Upper(tmp.bdchavenfe)) inner join druv_esc_tservicofaturado serfat on "
      "(serfat.bdcodesc = r.bdcodesc and serfat.bdchaverps = r.bdchaverps) ");
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
    TDadosLancServicoFatura d;
    d.SetCodEmp(wSQL->FN("BDCODEMP").AsInteger());
    d.SetChaveYK(wSQL->FN("BDCHAVE").AsInteger());
    d.SetChaveNFSe(wSQL->FN("BDCHAVENFE").AsString());
    d.SetCodCli(wSQL->FN("BDCODCLI").AsInteger());
    d.SetCodEsc(wSQL->FN("BDCODESC").AsInteger());
    d.SetChaveFatura(wSQL->FN("BDCHAVEFATURA").AsInteger());
    wLista->Add(d);
  }
  FListaLancServicoFatura = std::move(wLista);
}

void TLancamentoServicoMGR::ProcurarVinculosFolha(TComponent* prOwner) {
  CreateTemporaryTable(true);
  std::unique_ptr<TfrStatusProcesso> wStatus(
      TfrStatusProcesso::createStatusProcess(prOwner ? prOwner : this, tspSingleProgressCancel));
  wStatus->setProcessCaption("Buscando vínculos com o RH...");
  wStatus->setPrimaryStatusLabel("Buscando vínculos com o RH...");
  // Stored taken entries written by the payroll product that match a staged row, by company and
  // key text: the first key and how many there are.
  std::map<std::string, TListaTomados> wFolha;
  {
    std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(this));
    wSQL->SetConexao(&Conexao());
    wSQL->CommandText(
        "select x.bdcodemp,X.bdCHAVE,x.bdnumdocini, x.BDCODTER, x.BDVALORNOTA, X.bdcodtipo from OKA_EMP_TMOVSER x "
        "where x.bdtiplan = 1 and exists (select 1 from OKA_EMP_TMOVSERITENS it join TOL_OKA_EMP_TSERAUTOFOLHA tol on "
        "(tol.bdcodemp = it.bdcodemp and tol.bdchaveyk = it.bdchave and tol.bdordemyk = it.bdordem) where "
        "it.bdcodemp = x.bdcodemp and it.bdchave = x.bdchave and tol.bdorigem = 1) and exists (select 1 from "
        "TMP_OKA_EMP_TMOVSER aux where aux.bdcodemp = x.bdcodemp and aux.bdnumdocini = x.bdnumdocini and "
        "aux.bdcodter = x.bdcodter and aux.bdvalornota = x.bdvalornota) order by x.bdcodemp, x.bdchave");
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
      const std::string k =
          IntToStr(wSQL->FN("BDCODEMP").AsInteger()) + "|" +
          ChaveTomados(wSQL->FN("BDNUMDOCINI").AsString(), wSQL->FN("BDCODTER").AsInteger(),
                       wSQL->FN("BDVALORNOTA").AsFloat());
      auto i = wFolha.find(k);
      if (i == wFolha.end())
        wFolha[k] = TListaTomados{wSQL->FN("BDCHAVE").AsInteger(), 1};
      else
        ++i->second.QTD;
    }
  }
  const int wTotal = RecordCount();
  for (First(); !Eof(); Next()) {
    if (wTotal > 0) wStatus->setPrimaryStatusProgress(GetRecNo() * 100 / wTotal);
    if (GetTIPLAN() != 1 || !IsPessoaFisica(GetCODTER())) continue;
    auto i = wFolha.find(IntToStr(GetCODEMP()) + "|" + GetChaveTomadosAtual());
    if (i == wFolha.end()) continue;
    Edit();
    if (i->second.QTD == 1) {
      FN("BDCHAVEBANCO").SetAsInteger(i->second.CHAVEBANCO);
      FN("BDEDITCHAVE").SetAsInteger(i->second.CHAVEBANCO);
      FN("BDQTDNOTASVINC").SetAsInteger(1);
      Post();
      SetEditChaveAggregate(this, GetCODEMP(), Variant(i->second.CHAVEBANCO), GetCHAVE());
    } else {
      FN("BDQTDNOTASVINC").SetAsInteger(i->second.QTD);
      Post();
    }
  }
  wStatus->Finalize();
  First();
}

bool TLancamentoServicoMGR::PodeLancarFolha(bool prExcluindo) {
  if (GetTIPLAN() != 0) return GetPodeLancarFolhaHDWF_EMP_TNFCONT();
  return GetPodeLancarFolhaHDWF_EMP_TNOTASFISCAIS(prExcluindo);
}

void TLancamentoServicoMGR::ChamaConsultaImportacao(TComponent* /*prSender*/) {
  TPackagesUtil::CarregaFormParamsObj("TfrConsultaLancamentoServicoRH", this, {TObjetoTela(this)});
}

bool TLancamentoServicoMGR::GetBuscaNotaSemVinculoBase() {
  TField* wVinculo = FindField("BDVINCULORH");
  return BuscaNotaSemVinculoBase({GetCODEMP(), GetTIPLAN(), FN("BDNUMDOCINI").AsString(), FN("BDNUMDOCFIM").AsString(),
                                  FN("BDESPECIE").AsString(), FN("BDSERIE").AsString(), FN("BDSUBSERIE").AsString(),
                                  GetCampoData(), GetData(), wVinculo ? Variant(wVinculo->AsString()) : Variant()});
}

bool TLancamentoServicoMGR::BuscaNotaSemVinculoBase(const TNotaServicoImportada& prNota) {
  if ((WP_SISTEMAS() & cSistemaFolha) == 0 || prNota.FVinculoRH.IsNull() ||
      UpperCase(Trim(prNota.FVinculoRH.AsString())) != "FALSE")
    return false;
  const std::string wSubSerie = Trim(prNota.FSubSerie);
  TTextoSQL w("select first 1 ser.BDCHAVE from OKA_EMP_TMOVSER ser where ser.BDCODEMP = ");
  w << prNota.FEmpresa << " and ser.BDTIPLAN = " << prNota.FTipLan << " and ser.BDNUMDOCINI = ";
  w.Literal(prNota.FNumDocIni) << " and ser.BDNUMDOCFIM = ";
  w.Literal(prNota.FNumDocFim) << " and upper(ser.BDESPECIE) = ";
  w.Literal(AnsiUpperCase(prNota.FEspecie)) << " and upper(ser.BDSERIE) = ";
  w.Literal(AnsiUpperCase(prNota.FSerie));
  if (wSubSerie.empty()) {
    w << " and ser.BDSUBSERIE is null";
  } else {
    w << " and upper(ser.BDSUBSERIE) = ";
    w.Literal(AnsiUpperCase(wSubSerie));
  }
  // The date column comes from the program (issue or execution date), never from the row.
  if (prNota.FCampoData == "BDDT_EXE_SERV")
    w << " and ser.BDDT_EXE_SERV = ";
  else
    w << " and ser.BDDATAEMISSAO = ";
  if (prNota.FData.IsEmpty())
    w << "NULL";
  else
    w.Literal(FormatDateTime("yyyy-mm-dd", prNota.FData));
  return VarIsNull(Conexao().ValorSQL(w.Texto()));
}

TLancamentoServicoMGR::TRepeticaoServico TLancamentoServicoMGR::AvaliaRepeticao(
    int prChave, int prSitLinha, int prBanco, bool prCaptura, const std::function<bool()>& prSemVinculoBase) {
  auto r = FListaRecNoExistentes.find(prChave);
  if (r == FListaRecNoExistentes.end()) return TRepeticaoServico::rsNenhuma;
  TRecDadosLanRepetidos& wRec = r->second;
  if (!prCaptura) return prBanco == 0 && !prSemVinculoBase() ? TRepeticaoServico::rsRepetido : TRepeticaoServico::rsNenhuma;
  const bool wMudou = wRec.FSitDoc != 2 && wRec.FSitDoc != prSitLinha;
  if (!wMudou && prBanco == 0 && !prSemVinculoBase()) return TRepeticaoServico::rsRepetido;
  if (wRec.FSitDoc == 0 && prSitLinha == 2) {
    // The stored note was cancelled since: it is cancelled after the import, this row set aside.
    wRec.FCancelarLan = true;
    return TRepeticaoServico::rsCanceladoGuardado;
  }
  return TRepeticaoServico::rsNenhuma;
}

std::string TLancamentoServicoMGR::DescricaoRepetido(const std::string& prEspecie, const std::string& prSerie,
                                                     const std::string& prNumDocIni, const std::string& prNumDocFim,
                                                     int prCodTer) {
  return QuotedStr(prEspecie) + ", série " + QuotedStr(prSerie) + ", doc. inicial " + QuotedStr(prNumDocIni) +
         ", doc. final " + QuotedStr(prNumDocFim) + ", participante " + QuotedStr(IntToStr(prCodTer));
}

const char* const TLancamentoServicoMGR::cMensagemRepetido = "Lançamento de serviço existente: espécie ";

void TLancamentoServicoMGR::VinculaFolhaRegistro() {
  using namespace lancservitens;
  const int wEmp = GetCODEMP();
  const int wChave = GetCHAVE();
  if (TextoFalse(FindField("BDVINCULORH"))) {
    Edit();
    FN("BDCHAVEBANCO").SetAsInteger(0);
    FN("BDEDITCHAVE").SetAsVariant(Variant());
    FN("BDIGNORACAMPO").SetAsInteger(0);
    Post();
    return;
  }
  auto i = FListaLancamentosTomados.find(GetChaveTomadosAtual());
  if (i == FListaLancamentosTomados.end()) return;
  const TListaTomados t = i->second;
  const int wBancoAntes = InteiroOuZero(FindField("BDCHAVEBANCO"));
  if (t.QTD == 1) {
    Edit();
    FN("BDCHAVEBANCO").SetAsInteger(t.CHAVEBANCO);
    FN("BDEDITCHAVE").SetAsInteger(t.CHAVEBANCO);
    FN("BDIGNORACAMPO").SetAsInteger(1);
    Post();
    // A row checked again keeps the one status row of its link.
    if (wBancoAntes != t.CHAVEBANCO) AtualizarStatusNota(t.CHAVEBANCO);
    SetEditChaveAggregate(this, wEmp, Variant(t.CHAVEBANCO), wChave);
    return;
  }
  Edit();
  FN("BDQTDNOTASVINC").SetAsInteger(t.QTD);
  FN("BDIGNORACAMPO").SetAsInteger(1);
  if (wBancoAntes > 0) FN("BDEDITCHAVE").SetAsInteger(wBancoAntes);
  Post();
  if (wBancoAntes > 0) SetEditChaveAggregate(this, wEmp, Variant(wBancoAntes), wChave);
}

char TLancamentoServicoMGR::NaturezaServicoEsperada(bool prExterior, bool prTomado, bool prMesmaUF) {
  if (prExterior) return prTomado ? '3' : '7';
  return prTomado ? (prMesmaUF ? '1' : '2') : (prMesmaUF ? '5' : '6');
}

std::string TLancamentoServicoMGR::MensagemNaturezaInvalida(int prChave, int prOrdem) {
  return "Item do lançamento de serviço: chave " + QuotedStr(IntToStr(prChave)) + ", ordem " +
         QuotedStr(IntToStr(prOrdem)) + " com natureza de operação inválida!";
}

void TLancamentoServicoMGR::ChecaCFOPItem(TLancamentoItemServicoMGR* prItens, TInconsistencias_KVT* prLista,
                                          int prUFTer) {
  if (prUFTer < 1) return;
  TField* wSigla = FindField("bdSIGLAUFTER");
  const bool wEX = wSigla != nullptr && UpperCase(Trim(wSigla->AsString())) == "EX";
  const bool wTomado = GetTIPLAN() != 0;
  bool wMesmaUF = false;
  if (!wEX) {
    int wUF = 0;
    const int wCid = GetCODCID();
    if (GetDaoCidades() != nullptr && GetDaoCidades()->SearchKey("BDCODCID", {Variant(wCid)}))
      wUF = GetDaoCidades()->FieldByName("BDCODUF").AsInteger();
    else if (TCidadeRegistro c; CidadeDoRegistro(Conexao(), wCid, c))
      // Also a city the import registered and a command's run keeps for its commit.
      wUF = c.CodUF;
    wMesmaUF = wUF == GetCODUFEmp();
  }
  const char wEsperado = NaturezaServicoEsperada(wEX, wTomado, wMesmaUF);
  const std::string wNat = Trim(prItens->FN("BDCODNAT").AsString());
  if (!wNat.empty() && wNat[0] == wEsperado) return;
  TOKA_BASE_TACOESINCONSMGR* A = GetOKA_BASE_TACOESINCONSMGR();
  if (A != nullptr && A->RecordCount() > 0 && A->GetSERAJUCFOP() && !wNat.empty()) {
    prItens->Edit();
    prItens->FN("BDCODNAT").SetAsString(std::string(1, wEsperado) + wNat.substr(1));
    prItens->Post();
    return;
  }
  if (prLista) {
    const TListaPK wPK = GetObjListaPK();
    prLista->Add_Atencao(MensagemNaturezaInvalida(GetCHAVE(), prItens->FN("BDORDEM").AsInteger()), false, &wPK);
  }
}

void TLancamentoServicoMGR::GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) {
  using namespace lancservitens;
  // The repetition and payroll checks are those of staged rows (an edited entry would repeat itself).
  const bool wImportacao = FindField("BDCHAVEBANCO") != nullptr;
  const bool wFolha = wImportacao && (WP_SISTEMAS() & cSistemaFolha) != 0;
  if (FFirst && wImportacao) {
    FFirst = false;
    CarregaLancamentosRepetidos();
    if (wFolha) CarregaLancamentosTomados();
    if (GetTIPLAN() == 0) SetListaLancamentoServicoFatura(GetCODEMP());
  }
  if (wFolha) VinculaFolhaRegistro();

  TLancamentoItemServicoMGR* wItens = GetItensServico();
  if (wItens == nullptr) return;
  wItens->SetDataLan(GetData());
  wItens->SetParticipante(GetCodigoTerceiroBaseOuImportacao());
  if (GetRecNo() == 1) wItens->SetImportaNotaVlrContabDif_ISS(0);
  const bool wCaptura = GetImportacaoCaptura();
  const TListaPK wPK = GetObjListaPK();
  const std::string D = DescricaoRepetido(GetESPECIE(), GetSerie(), FN("BDNUMDOCINI").AsString(),
                                          FN("BDNUMDOCFIM").AsString(), GetCODTER());
  auto Repetido = [&](const std::string& prTexto) {
    if (prLista) prLista->Add_Atencao(prTexto + D, false, &wPK, ciRegistroDuplicado);
    FLancBloqExistente = true;
  };
  const int wChave = GetCHAVE();
  const int wSitLinha = GetCODSITNF();
  // The other party's state: the one the header's check found for his code; a header without a code
  // has the state of the participant registered with its document, else the one the file gives;
  // never the state of the header checked before it.
  const int wUFTer = GetCODTER() > 0 ? GetCODUFTer() : UFSemCodigoDeParticipante();
  for (wItens->First(); !wItens->Eof() && !FLancBloqExistente; wItens->Next()) {
    const int wBanco = InteiroOuZero(FindField("BDCHAVEBANCO"));
    if (wFolha) {
      auto t = FListaLancamentosTomados.find(GetChaveTomadosAtual());
      if (t != FListaLancamentosTomados.end() && t->second.QTD > 1 && wBanco == 0) {
        Repetido("Lançamento de serviço existente, porém sem vínculo com RPA: espécie ");
        continue;
      }
    }
    if (wImportacao) {
      const TRepeticaoServico wRep =
          AvaliaRepeticao(wChave, wSitLinha, wBanco, wCaptura, [this] { return GetBuscaNotaSemVinculoBase(); });
      if (wRep == TRepeticaoServico::rsRepetido) {
        Repetido(cMensagemRepetido);
        continue;
      }
      if (wRep == TRepeticaoServico::rsCanceladoGuardado) {
        Edit();
        FN("BDINCONSISTENTE").SetAsInteger(2);
        Post();
        continue;
      }
    }
    ChecaCFOPItem(wItens, prLista, wUFTer);
  }
  if (wItens->RecordCount() == 0 && !FLancBloqExistente && prLista)
    prLista->Add_Atencao("Lançamento de serviço - chave " + QuotedStr(IntToStr(wChave)) +
                             ": lançamento sem nenhuma natureza informada!",
                         false, &wPK);
}

}  // namespace escrita
