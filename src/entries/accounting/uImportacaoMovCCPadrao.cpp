#include "entries/accounting/uImportacaoMovCCPadrao.h"

#include <algorithm>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/costcentres/uAplicaPlanoCCAuto.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TImportacaoMovCCPadrao::AdicionaCC(int prCodCentro, char prDebCred, Currency prPercentual) {
  if (!FMgr) throw Exception("Centro de custo não importado: linhas de centro de custo não informadas.");
  if (prCodCentro <= 0) throw Exception("Centro de custo não informado.");
  if (prDebCred != 'D' && prDebCred != 'C')
    throw Exception("Lado do centro de custo inválido: informe D (débito) ou C (crédito).");
  if (prPercentual <= Currency() || prPercentual > Currency(100))
    throw Exception("Percentual do centro de custo inválido: informe um valor de 0 a 100.");
  FMgr->AdicionaLinha(prCodCentro, prDebCred, prPercentual);
}

void TImportacaoMovCCPadrao::InicializaVariaveis() {
  CODEMPLay = CHAVELay = ORDEMLay = -1;
  OrdemCCLay = 0;
  VALORLay = PERCENTUALLay = VLRIMPLay = Currency(-1);
  VlrContabil = Currency();
  DebCredLay = -1;
  TipoLancamentoLay.clear();
  CODCENTROLay = -1;
  NomeContaCC = "#";
  SESSAOLay = 0;
  CFOPLay = CONFPGTOPLay = CODTERLay = -1;
  IntegracaoLayoutKVT = false;
  LancamentoInvalido = false;
}

bool TImportacaoMovCCPadrao::SemOrdem() const {
  return FMgr && (FMgr->ClassNameIs("TOKA_EMP_TMOVCCDEMDOCF100MGR") ||
                  FMgr->ClassNameIs("TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR"));
}

bool TImportacaoMovCCPadrao::GravaRegistro() const {
  if (!FMgr || FPlanoCC <= 0) return false;
  if (CODEMPLay == -1 || CHAVELay == -1) return false;
  if (ORDEMLay == -1 && !SemOrdem()) return false;
  if (NomeContaCC == "#") return false;
  return PERCENTUALLay != Currency(-1) && PERCENTUALLay > Currency();
}

std::pair<int, std::string> TImportacaoMovCCPadrao::ProcuraConta(const std::string& prNome) {
  if (!FContasCarregadas && FConexao) {
    FContas.clear();
    for (const auto& r : FConexao->ConsultaSQL(
             "select BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA from CENTROS_TPCC order by BDCODCENTRO, BDCODTPCC")) {
      TConta c;
      c.Centro = r[0].IsNull() ? 0 : static_cast<int>(r[0].AsInt64Def());
      c.Codigo = r[1].IsNull() ? 0 : static_cast<int>(r[1].AsInt64Def());
      c.Nome = r[2].AsStringDef();
      c.Tipo = r[3].IsNull() ? 0 : static_cast<int>(r[3].AsInt64Def());
      FContas.push_back(c);
    }
    FContasCarregadas = true;
  }
  const std::string wNome = AnsiUpperCase(prNome);
  for (const auto& c : FContas)
    if (c.Centro == FPlanoCC && c.Tipo == 1 && AnsiUpperCase(c.Nome) == wNome) return {c.Codigo, c.Nome};
  const bool wSoDigitos =
      !prNome.empty() && std::all_of(prNome.begin(), prNome.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
  if (wSoDigitos && prNome.size() <= 9) {
    const int wCodigo = std::stoi(prNome);
    for (const auto& c : FContas)
      if (c.Centro == FPlanoCC && c.Tipo == 1 && c.Codigo == wCodigo) return {c.Codigo, c.Nome};
  }
  return {0, ""};
}

void TImportacaoMovCCPadrao::SetRegistro() {
  LancamentoInvalido = false;
  FUltimaLinha = -1;
  if (!GravaRegistro()) return;
  auto& wLinhas = FMgr->Linhas();
  const bool wSemOrdem = SemOrdem();
  auto DaLinha = [&](const TOKA_EMP_TMOVCCPADRAO& l) {
    return l.BDCODEMP == CODEMPLay && l.BDCHAVE == CHAVELay && (wSemOrdem || l.BDORDEM == ORDEMLay);
  };
  TOKA_EMP_TMOVCCPADRAO* wExistente = nullptr;
  int wOrdemCC = 1;
  if (OrdemCCLay > 0) {
    wOrdemCC = OrdemCCLay;
    if (CHAVELay > 0)
      for (auto& l : wLinhas)
        if (DaLinha(l) && l.BDORDEMCC == OrdemCCLay) wExistente = &l;
  } else {
    // The line of the same account of the entry, else one after the owning row's last.
    for (auto& l : wLinhas)
      if (l.BDCODEMP == CODEMPLay && l.BDCHAVE == CHAVELay && l.BDNOMCTA == NomeContaCC && DaLinha(l)) {
        wExistente = &l;
        break;
      }
    for (const auto& l : wLinhas)
      if (DaLinha(l)) wOrdemCC = std::max(wOrdemCC, l.BDORDEMCC + 1);
    if (wExistente) wOrdemCC = wExistente->BDORDEMCC;
  }
  if (wExistente && IntegracaoLayoutKVT) {
    LancamentoInvalido = true;
    return;
  }
  TOKA_EMP_TMOVCCPADRAO wNova;
  TOKA_EMP_TMOVCCPADRAO& l = wExistente ? *wExistente : wNova;
  l.BDCODEMP = CODEMPLay;
  l.BDCHAVE = CHAVELay;
  if (ORDEMLay != -1) l.BDORDEM = ORDEMLay;
  l.BDORDEMCC = wOrdemCC;
  if (VALORLay != Currency(-1))
    l.BDVALOR = VALORLay;
  else if (!VlrContabil.IsZero() && PERCENTUALLay != Currency(-1))
    l.BDVALOR = TNumeric_KVT::GetArredondaPercentual(VlrContabil, PERCENTUALLay, 2);
  l.BDPERCENTUAL = PERCENTUALLay;
  if (DebCredLay != -1) l.BDDEBCRED = LadoCCDoBanco(DebCredLay);
  else if (!wExistente) l.BDDEBCRED = '\0';
  if (!TipoLancamentoLay.empty()) l.BDTIPOLANCAMENTO = TipoLancamentoLay;
  l.BDCODCENTRO = CODCENTROLay != -1 ? CODCENTROLay : FPlanoCC;
  const auto [wCodigo, wNome] = ProcuraConta(NomeContaCC);
  l.BDCODTPCC = wCodigo;
  // The account name as the registry writes it.
  if (wCodigo > 0) l.BDNOMCTA = wNome;
  if (VLRIMPLay != Currency(-1)) l.BDVLRIMP = VLRIMPLay;
  if (CFOPLay != -1) l.BDCODNAT = CFOPLay;
  if (CONFPGTOPLay != -1) l.BDCONDPGTO = CONFPGTOPLay;
  if (CODTERLay != -1) l.BDCODTER = CODTERLay;
  if (SESSAOLay > 0) l.BDSESSAO = SESSAOLay;
  if (!wExistente) wLinhas.push_back(l);
  FUltimaLinha = static_cast<int>((wExistente ? wExistente : &wLinhas.back()) - wLinhas.data());
}

namespace uImportacaoMovCCPadrao_revisao {
bool TemLinha(TDAOFactory* prDao) { return prDao && prDao->Active() && !prDao->IsEmpty(); }
int Inteiro(TDAOFactory* prDao, const char* prCampo) {
  TField* f = prDao->FindField(prCampo);
  return f && !f->IsNull() ? StrToIntDef(Trim(f->AsString()), 0) : 0;
}
}  // namespace uImportacaoMovCCPadrao_revisao

bool TImportacaoMovCCPadrao::AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov,
                                               bool prExcluirMesmoSemAplicar, TDAOFactory* prDAOLanc,
                                               TOKA_EMP_TMOVCCPADRAOMGR* prLinhas) {
  if (!prDAOLanc) return false;
  return AplicaPlanoCCAuto(prOwner, prMov, prExcluirMesmoSemAplicar, prDAOLanc,
                           prDAOLanc->GetDaoAgregado("TLancamentoItemPadraoMGR"), prLinhas);
}

bool TImportacaoMovCCPadrao::AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov,
                                               bool prExcluirMesmoSemAplicar, TDAOFactory* prDAOLanc,
                                               TDAOFactory* prDAOItem, TOKA_EMP_TMOVCCPADRAOMGR* prLinhas) {
  if (!prDAOLanc || !uImportacaoMovCCPadrao_revisao::TemLinha(prDAOItem)) return false;
  if (prMov == "S") {
    TImportacaoItemLancamentoPadrao::AplicaPlanoCCAutoPeloBanco(prOwner, prDAOItem, prExcluirMesmoSemAplicar,
                                                                prDAOLanc);
    return true;
  }
  if (prLinhas) SetOKA_EMP_TMOVCCMGR(prLinhas);
  if (!FConexao) SetConexao(&prDAOItem->Conexao());
  return TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(prOwner, prMov, prExcluirMesmoSemAplicar, nullptr, this,
                                                            prDAOLanc, prDAOItem);
}

bool TImportacaoMovCCPadrao::AplicaPlanoCCAutoRedZ(TComponent* /*prOwner*/, TDAOFactory* prDAOLanc,
                                                   bool prExcluirMesmoSemAplicar, TDAOFactory* prDAOVarCFOP) {
  using namespace uImportacaoMovCCPadrao_revisao;
  if (!prDAOLanc) return false;
  if (!prDAOVarCFOP) prDAOVarCFOP = prDAOLanc->GetDaoAgregado("TOKA_EMP_TREDZVARCFOPMGR");
  if (!TemLinha(prDAOVarCFOP) || !TemLinha(prDAOLanc)) return false;
  TField* wData = prDAOLanc->FindField("BDDATAREDZ");
  if (!wData || wData->IsNull()) return false;
  const int wSessao = prDAOLanc->GetSessaoImp() > 0 ? prDAOLanc->GetSessaoImp() : prDAOVarCFOP->GetSessaoImp();
  escrita::AplicaPlanoCCAutoPeloBanco(prDAOLanc->Conexao(), "REDZ", Inteiro(prDAOLanc, "BDCODEMP"),
                                      DateToRef(wData->AsDateTime()), wSessao, Inteiro(prDAOVarCFOP, "BDCHAVE"),
                                      Inteiro(prDAOVarCFOP, "BDORDEMVARCFOP"), prExcluirMesmoSemAplicar, nullptr);
  return true;
}

}  // namespace escrita
