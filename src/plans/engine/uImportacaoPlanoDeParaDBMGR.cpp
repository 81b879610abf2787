#include "plans/engine/uImportacaoPlanoDeParaDBMGR.h"

#include "plans/engine/uDocumentoParticipantePlano.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DiarioGravacao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ImportacaoPlanoDePara_ {

constexpr const char* cSimParaTodos = "Sim para todos";
constexpr const char* cNaoParaTodos = "Não para todos";

// The code of a registry whose text, without punctuation, is a whole number; false otherwise.
bool CodigoNumerico(const std::string& prTexto, int& prCodigo) {
  const std::string w = TiraTodosSinais(prTexto);
  if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos) return false;
  return TryStrToInt(w, prCodigo);
}

}  // namespace ImportacaoPlanoDePara_

using namespace ImportacaoPlanoDePara_;

TImportacaoPlanoDeParaMGR::~TImportacaoPlanoDeParaMGR() = default;

TImportacaoPlanoDeParaMGR* TImportacaoPlanoDeParaMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoPlanoDeParaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TImportacaoPlanoDeParaMGR::Inicializa() {
  TImportacao_Padrao_MGR::Inicializa();
  return true;
}

void TImportacaoPlanoDeParaMGR::CriaDAONodos() {
  delete FPlanoTrocaDAO;
  FPlanoTrocaDAO = nullptr;
  delete FDAOPlanoDePara;
  FDAOPlanoDePara = nullptr;
  FPlanoTrocaDAO = TOKA_BASE_TPLANOCFOPMGR::CreateMgr(this, false, true);
  FPlanoTrocaDAO->SetDescricaoTreeViewImportacao("Plano");
  FPlanoTrocaDAO->SetDAOPLATROCAExistente();
  FDAOPlanoDePara = TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(this, false, true);
  FDAOPlanoDePara->SetDescricaoTreeViewImportacao("Filtros e ações");
  FPlanoDeParaAtual.IniciaVariaveis();
  FListaCodTerChave.clear();
  FCNPJAnterior.clear();
  FParticipanteRejeitado = false;
}

void TImportacaoPlanoDeParaMGR::Execute() {
  TImportacao_Padrao_MGR::Execute();
  FCancelado = false;
  FQtdRepetidas = 0;
  FCodigoPlano = 0;
  FUltimaLinha.clear();
  FPlanosCarregados.clear();
  FLinhasPlanos.clear();
  FPlanosEncenados.clear();
  CriaDAONodos();
  if (!FOKA_BASE_TTABCSTICMSDAO) {
    FOKA_BASE_TTABCSTICMSDAO = TSQLMGR::CreateMgr(this);
    FOKA_BASE_TTABCSTICMSDAO->CommandText("select T.BDCODCSTICMS, T.BDCSTICMS from OKA_BASE_TTABCSTICMS T");
    FNCMDBMGR = TSQLMGR::CreateMgr(this);
    FNCMDBMGR->CommandText(
        "select T.BDNCMPROD, replace(T.BDCLASSIFICACAO, '.', '') as BDCLASSIFICACAO from TNCM T");
    FCFOPMGR = TSQLMGR::CreateMgr(this);
    FCFOPMGR->CommandText("select t.bdcodnat from OKA_BASE_TNATOP t");
  }
  if (FArquivo.FFileList.empty()) throw Exception("Nenhum arquivo de planos de troca informado.");
  FSLArquivo.LoadFromFile(FArquivo.FFileList.front());

  TfrStatusProcesso* wStatus = SetCriaBarra(nullptr, tspSingleProgressCancel);
  wStatus->setProcessCaption("Extraindo planos de trocas, aguarde...");
  wStatus->setPrimaryMaxProgress(100);
  try {
    const int wQtd = FSLArquivo.Count();
    for (int i = 0; i < wQtd; ++i) {
      if (wStatus->getCancel()) {
        FCancelado = true;
        break;
      }
      FQTDFiltros = 0;
      std::string wLinha = FSLArquivo[i];
      if (!wLinha.empty() && wLinha[0] == '|') wLinha.erase(0, 1);
      SetArrCampos(wLinha);
      if (!FArrCampos.empty()) {
        FLinhaAtual = i + 1;
        const std::string wTag = UpperCase(Trim(GetCampo(0)));
        if (wTag == "DEPARAKVT") {
          AdicionaPendente();
          IniciaPlano();
        } else if (wTag == "CHAVENATKVT") {
          if (FUltimaLinha != "DEPARAKVT") AdicionaPendente();
          LeLinhaChave();
        } else if (wTag == "PARTCIPANTEKVT") {
          LeParticipante();
        }
        FUltimaLinha = wTag;
      }
      wStatus->setPrimaryStatusProgress((i + 1) * 100 / wQtd);
    }
    // A cancelled run leaves the row being read out: its participant lines may not all have been read.
    if (!FCancelado) AdicionaPendente();
  } catch (...) {
    SetFinalizaBarra();
    throw;
  }
  SetFinalizaBarra();
  if (FPlanoTrocaDAO->RecordCount() > 0 || FDAOPlanoDePara->RecordCount() > 0) {
    ChamaProcessoTreeView();
  } else {
    DlgInfOk(cMsgSemDadosImportacao);
  }
}

void TImportacaoPlanoDeParaMGR::IniciaPlano() {
  FCodigoPlano = 0;
  if (FCODPLANO > 0) {
    FCodigoPlano = FCODPLANO;
    CarregaLinhasExistentes(FCodigoPlano);
    return;
  }
  const std::string wCampo = Trim(GetCampo(1));
  int wCodigo = 0;
  if (wCampo.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(wCampo, wCodigo) || wCodigo <= 0)
    throw Exception("Código de plano inválido na linha " + std::to_string(FLinhaAtual) + ": \"" + wCampo +
                    "\" (informe um número inteiro maior que zero).");
  bool wExistente = false;
  if (FPlanosEncenados.count(wCodigo)) {
    // A plan the file already gave: its rows join the ones staged for it.
    FCodigoPlano = wCodigo;
    return;
  }
  if (!FPlanoTrocaDAO->ExistePlano(wCodigo)) {
    FCodigoPlano = wCodigo;
  } else if (FMsgCompl == cNaoParaTodos) {
    FCodigoPlano = FPlanoTrocaDAO->GetCodigoPlanoTroca();
  } else if (FMsgCompl == cSimParaTodos) {
    FCodigoPlano = wCodigo;
    wExistente = true;
  } else {
    const TModalResult r =
        MessageDlgKVT("O Plano de troca cfop (de/para) " + wCampo + " já existe na base, deseja atualizar?",
                      mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbYesToAll, mbNoToAll}, 0,
                      {"Sim", "Não", cSimParaTodos, cNaoParaTodos});
    FMsgCompl = r == mrYes ? "Sim" : r == mrNo ? "Não" : r == mrYesToAll ? cSimParaTodos : cNaoParaTodos;
    if (r == mrNo || r == mrNoToAll) {
      FCodigoPlano = FPlanoTrocaDAO->GetCodigoPlanoTroca();
    } else {
      FCodigoPlano = wCodigo;
      wExistente = true;
    }
  }
  if (wExistente) {
    // The stored header stays (staging it again could not be written); rows already stored in the
    // plan are not staged again.
    CarregaLinhasExistentes(FCodigoPlano);
    return;
  }
  FPlanosEncenados.insert(FCodigoPlano);
  FPlanoTrocaDAO->Append();
  FPlanoTrocaDAO->SetCODPLACFOP(FCodigoPlano);
  FPlanoTrocaDAO->SetDESCPLACFOP(GetCampo(2));
  FPlanoTrocaDAO->Post();
}

void TImportacaoPlanoDeParaMGR::LeLinhaChave() {
  FListaCodTerChave.clear();
  FCNPJAnterior.clear();
  FParticipanteRejeitado = false;
  FPlanoDeParaAtual.IniciaVariaveis();
  FPlanoDeParaAtual.BDCODPLACFOP = FCodigoPlano;
  FLinhaPendente = FLinhaAtual;
  TPlanoDeParaAtual& p = FPlanoDeParaAtual;

  const std::string wMovimento = FArrCampos.size() > 5 ? UpperCase(Trim(GetCampo(5))) : std::string();

  const std::string wPara = Trim(GetCampo(3));
  int wCodigo = 0;
  if (CodigoNumerico(wPara, wCodigo) && FCFOPMGR->SearchKey("BDCODNAT", {Variant(wCodigo)})) {
    p.BDCODNATPARA = FCFOPMGR->CampoInteiro("BDCODNAT");
  } else {
    AddInconsistencia(dgCfop, wPara);
  }

  // The source takes the direction (first digit) of the target.
  std::string wDe = Trim(GetCampo(1));
  const std::string wDigitosPara = TiraTodosSinais(wPara);
  const size_t wPrimeiro = wDe.find_first_of("0123456789");
  if (wPrimeiro != std::string::npos && !wDigitosPara.empty() && wDigitosPara[0] >= '0' && wDigitosPara[0] <= '9')
    wDe[wPrimeiro] = wDigitosPara[0];
  if (CodigoNumerico(wDe, wCodigo) && FCFOPMGR->SearchKey("BDCODNAT", {Variant(wCodigo)})) {
    p.BDCODNATDE = FCFOPMGR->CampoInteiro("BDCODNAT");
  } else {
    AddInconsistencia(dgCfop, wDe);
  }

  const std::string wNCM = Trim(GetCampo(2));
  if (!wNCM.empty() && wNCM != "0") {
    const std::string w = TiraTodosSinais(wNCM);
    if ((CodigoNumerico(w, wCodigo) && FNCMDBMGR->SearchKey("BDNCMPROD", {Variant(wCodigo)})) ||
        FNCMDBMGR->SearchKey("BDCLASSIFICACAO", {Variant(w)})) {
      p.BDNCMPROD = FNCMDBMGR->CampoInteiro("BDNCMPROD");
    } else {
      AddInconsistencia(dgNCM, wNCM);
    }
  }

  const std::string wCST = Trim(GetCampo(4));
  if (!wCST.empty()) {
    if (FOKA_BASE_TTABCSTICMSDAO->SearchKey("BDCSTICMS", {Variant(TiraTodosSinais(wCST))})) {
      p.BDCODCSTICMS = FOKA_BASE_TTABCSTICMSDAO->CampoInteiro("BDCODCSTICMS");
    } else {
      AddInconsistencia(dgCst, wCST);
    }
  }

  if (wMovimento == "E") {
    p.BDMOVIMENTO = 0;
  } else if (wMovimento == "S") {
    p.BDMOVIMENTO = 1;
  } else if (wMovimento == "RE") {
    p.BDMOVIMENTO = 2;
  } else if (wMovimento == "RT") {
    p.BDMOVIMENTO = 3;
  } else if (!wMovimento.empty()) {
    p.BDMOVIMENTO = StrToIntDef(wMovimento, -1);
  }
}

void TImportacaoPlanoDeParaMGR::LeParticipante() {
  const std::string wTexto = Trim(GetCampo(3));
  if (wTexto.empty()) return;
  const std::string wDigitos = DigitosCPFCNPJ(wTexto);
  if (wDigitos.empty()) {
    // Not a CPF or a CNPJ: the row is not written without the participant it was meant for.
    FParticipanteRejeitado = true;
    FInconsistencias->Add_Informativo("Plano: " + std::to_string(FCodigoPlano) + ", CPF/CNPJ " + QuotedStr(wTexto) +
                                      " do participante " + QuotedStr(GetCampo(2)) +
                                      " inválido! Linha: " + std::to_string(FLinhaAtual) + ".");
    return;
  }
  if (wDigitos == FCNPJAnterior && !FListaCodTerChave.empty()) {
    FListaCodTerChave.push_back(FListaCodTerChave.back());
    return;
  }
  const int wCodTer = ProcuraParticipante(wDigitos);
  if (wCodTer <= 0) {
    FParticipanteRejeitado = true;
    AddInconsistencia(dgParticipande, GetCampo(2));
    return;
  }
  FListaCodTerChave.push_back(wCodTer);
  FCNPJAnterior = wDigitos;
}

int TImportacaoPlanoDeParaMGR::ProcuraParticipante(const std::string& prDigitos) {
  // Registered CPFs and CNPJs may carry their punctuation or not: the digits are compared.
  // MIN(code + 0) over the digits' index: FIRST 1 ... ORDER BY the code walks the whole primary key.
  TTextoSQL w("SELECT MIN(T.BDCODTER + 0) FROM TTERCEIRO T WHERE ");
  w << CondicaoDigitosCPFCNPJ("T.BDCGCTER", prDigitos);
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  return wLinhas.empty() || wLinhas.front()[0].IsNull() ? 0 : static_cast<int>(wLinhas.front()[0].AsInt64Def());
}

void TImportacaoPlanoDeParaMGR::AdicionaPendente() {
  const TPlanoDeParaAtual p = FPlanoDeParaAtual;
  const std::vector<int> wParticipantes = FListaCodTerChave;
  const bool wRejeitado = FParticipanteRejeitado;
  FPlanoDeParaAtual.IniciaVariaveis();
  FListaCodTerChave.clear();
  FParticipanteRejeitado = false;
  if (p.BDCODNATDE < 0 || p.BDCODNATPARA < 0) return;
  if (p.BDCODPLACFOP <= 0) {
    FInconsistencias->Add_Informativo("Natureza " + std::to_string(p.BDCODNATDE) +
                                      " sem plano (linha DEPARAKVT) anterior, não importada! Linha: " +
                                      std::to_string(FLinhaPendente) + ".");
    return;
  }
  FPlanoDeParaAtual = p;
  if (wParticipantes.empty()) {
    // A row whose participants were all rejected would apply to every participant: left out.
    if (!wRejeitado) GravaLinha(-1);
  } else {
    for (int wCodTer : wParticipantes) GravaLinha(wCodTer);
  }
  FPlanoDeParaAtual.IniciaVariaveis();
}

void TImportacaoPlanoDeParaMGR::GravaLinha(int prCodTer) {
  const TPlanoDeParaAtual& p = FPlanoDeParaAtual;
  FQTDFiltros = 2;
  int wMovimento = p.BDMOVIMENTO;
  if (wMovimento < 0 || wMovimento > 3) {
    const char c = std::to_string(p.BDCODNATPARA)[0];
    wMovimento = (c == '5' || c == '6' || c == '7') ? 1 : 0;
  }
  const TAssinatura wAssinatura{p.BDCODPLACFOP, p.BDCODNATDE, p.BDCODNATPARA,     prCodTer > 0 ? prCodTer : -1,
                                p.BDCODCSTICMS, p.BDNCMPROD,  wMovimento};
  if (FLinhasPlanos.count(wAssinatura)) {
    ++FQtdRepetidas;
    return;
  }
  TOKA_BASE_TPLANOCFOPCONFMGR& d = *FDAOPlanoDePara;
  d.Append();
  d.SetCODPLACFOP(p.BDCODPLACFOP);
  d.SetCHAVE(d.GetNovaChave(p.BDCODPLACFOP));
  d.SetCODNATDE(p.BDCODNATDE);
  d.SetCODNATPARA(p.BDCODNATPARA);
  d.SetMOVIMENTO(wMovimento);
  if (prCodTer > 0) {
    d.SetCODTER(prCodTer);
    ++FQTDFiltros;
  }
  if (p.BDCODCSTICMS >= 0) {
    d.SetCODCSTICMS(p.BDCODCSTICMS);
    ++FQTDFiltros;
  }
  if (p.BDNCMPROD >= 0) {
    d.SetNCMPROD(p.BDNCMPROD);
    ++FQTDFiltros;
  }
  d.SetQTDFILTRO(FQTDFiltros);
  d.Post();
}

void TImportacaoPlanoDeParaMGR::CarregaLinhasExistentes(int prCodPlano) {
  if (!FPlanosCarregados.insert(prCodPlano).second) return;
  TTextoSQL w(
      "select C.BDCODNATDE, C.BDCODNATPARA, C.BDCODTER, C.BDCODCSTICMS, C.BDNCMPROD, C.BDMOVIMENTO "
      "from OKA_BASE_TPLANOCFOPCONF C where C.BDCODPLACFOP = ");
  w << prCodPlano;
  auto wValor = [](const Variant& v) { return v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def()); };
  for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
    FLinhasPlanos.insert(TAssinatura{prCodPlano, wValor(l[0]), wValor(l[1]), wValor(l[2]) > 0 ? wValor(l[2]) : -1,
                                     wValor(l[3]), wValor(l[4]), wValor(l[5])});
}

void TImportacaoPlanoDeParaMGR::AddInconsistencia(TTypesInc prTipo, const std::string& prValor) {
  std::string wParte;
  switch (prTipo) {
    case dgParticipande:
      wParte = "participante " + QuotedStr(prValor);
      break;
    case dgCfop:
      wParte = "CFOP: " + QuotedStr(prValor);
      break;
    case dgCst:
      wParte = "CST: " + QuotedStr(prValor);
      break;
    case dgNCM:
      wParte = "NCM: " + QuotedStr(prValor);
      break;
  }
  FInconsistencias->Add_Informativo("Plano: " + std::to_string(FCodigoPlano) + ", " + wParte +
                                    " inexistente no #SISTEMA#! Linha: " + std::to_string(FLinhaAtual) + ".");
}

void TImportacaoPlanoDeParaMGR::ChamaProcessoTreeView() {
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      "TfrImportacaoPlanoDeParaTreeViewYK", Owner(), {FPlanoTrocaDAO, FDAOPlanoDePara},
      {TObjetoTela(FInconsistencias), TObjetoTela(FOKA_BASE_TTABCSTICMSDAO), TObjetoTela(FNCMDBMGR)},
      FPlanoTrocaDAO);
}

void TImportacaoPlanoDeParaMGR::ConfirmaImportacao() {
  TEscopoDiario wDiario(Conexao());
  TEscopoTransacao wEscopo(Conexao());
  FPlanoTrocaDAO->CommitRetanning();
  FDAOPlanoDePara->CommitRetanning();
  wEscopo.Commit();
  wDiario.Confirma();
}

}  // namespace escrita
