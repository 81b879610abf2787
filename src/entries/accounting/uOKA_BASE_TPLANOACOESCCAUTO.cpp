#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uPlanoCCAuto {

int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
bool Logico(const Variant& v) { return !v.IsNull() && UpperCase(Trim(v.AsStringDef())) == "TRUE"; }
std::string Digitos(const std::string& s) {
  std::string w;
  for (unsigned char c : s)
    if (c >= '0' && c <= '9') w += static_cast<char>(c);
  return w;
}
bool LadoEntrada(TTipoMovimento m) {
  return m == tmEntradas || m == tmServicoRecebidos || m == tmDemDocOpAqui || m == tmOperImobPgto;
}
bool Conhecido(TTipoMovimento m) {
  switch (m) {
    case tmEntradas:
    case tmSaidas:
    case tmServicoEmitidos:
    case tmServicoRecebidos:
    case tmDemDocOpAqui:
    case tmDemDocOpRec:
    case tmReducaoZ:
    case tmOperImobProvisao:
    case tmOperImobPgto:
      return true;
    default:
      return false;
  }
}
const char* Palavra(TTipoMovimento m) {
  switch (m) {
    case tmEntradas: return "entrada";
    case tmSaidas: return "saída";
    case tmServicoEmitidos: return "serviço emitido";
    case tmServicoRecebidos: return "serviço recebido";
    case tmDemDocOpAqui: return "demais documentos - aquisição";
    case tmDemDocOpRec: return "demais documentos - receita";
    case tmReducaoZ: return "redução z";
    case tmOperImobProvisao: return "Operações imobiliárias - provisão";
    case tmOperImobPgto: return "Operações imobiliárias - Pagamento";
    default: return nullptr;
  }
}

}  // namespace uPlanoCCAuto

// ---- the fiscal row

bool TDadosNotaPlanoTrocaCC::FiltroValido() const {
  return Empresa > 0 && Referencia > 0 && ValorContabil > Currency() && uPlanoCCAuto::Conhecido(Movimento);
}

std::string TDadosNotaPlanoTrocaCC::RetornaTabelaMovCC() const {
  switch (Movimento) {
    case tmEntradas: return "OKA_EMP_TMOVCCENT";
    case tmSaidas: return "OKA_EMP_TMOVCCSAI";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "OKA_EMP_TMOVCCSER";
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "OKA_EMP_TMOVCCDEMDOCF100";
    case tmReducaoZ: return "OKA_EMP_TMOVCCREDZ";
    case tmOperImobProvisao: return "OKA_EMP_TMOVCCOPIMOBI_F200_PROV";
    case tmOperImobPgto: return "OKA_EMP_TMOVCCOPIMOBI_F200_PGTO";
    default: return "";
  }
}

int TDadosNotaPlanoTrocaCC::RetornaDebCredMovimento() const { return uPlanoCCAuto::LadoEntrada(Movimento) ? 0 : 1; }

std::string TDadosNotaPlanoTrocaCC::RetornaChaveCache(int prCodPlano) const {
  return std::to_string(prCodPlano) + "|" + CNPJTerceiro + "|" + std::to_string(TipoDocumento) + "|" +
         std::to_string(TipoOperacaoImobiliaria) + "|" + std::to_string(CondPgto) + "|" + std::to_string(CodCid) + "|" +
         std::to_string(CodATVM) + "|" + std::to_string(Natureza) + "|" + std::to_string(Terceiro) + "|" +
         std::to_string(static_cast<int>(Movimento));
}

bool TFiltrosExistentes::AplicaA(TTipoMovimento prMov) const {
  switch (prMov) {
    case tmEntradas: return BDMOVENTFIL;
    case tmSaidas: return BDMOVSAIFIL;
    case tmServicoEmitidos: return BDMOVSEREMITFIL;
    case tmServicoRecebidos: return BDMOVSERRECFIL;
    case tmReducaoZ: return BDREDZFIL;
    case tmDemDocOpRec: return BDDEMAISDOCRECFIL;
    case tmDemDocOpAqui: return BDDEMAISDOCAQFIL;
    case tmOperImobProvisao: return BDOPERIMPROVFIL;
    case tmOperImobPgto: return BDOPERIMPGTOFIL;
    default: return false;
  }
}

// ---- plan screens

TConexaoBanco& TOKA_BASE_TPLANOACOESCCAUTOMGR::Conexao() const {
  return FConexao ? *FConexao : TConexaoBanco::Atual();
}

double TOKA_BASE_TPLANOACOESCCAUTOMGR::GetPercentual(const char* prColuna, int prCodPlano, int prChave,
                                                     Currency prValorEditPercent) {
  TTextoSQL w("SELECT PA.BDCODPLANOCCAUTO, PA.BDCHAVE, SUM(PA.BDPERCENT) + ");
  w << prValorEditPercent;
  w << " BDTOTALPERCENT FROM OKA_BASE_TPLANOACOESCCAUTO PA JOIN OKA_BASE_TPLANOCCAUTOMATICO P ON "
       "(P.BDCODPLANOCCAUTO = PA.BDCODPLANOCCAUTO AND P.BDCODCENTRO = PA.BDCODCENTRO) WHERE PA.BDCODPLANOCCAUTO = "
    << prCodPlano << " AND PA.BDCHAVE = " << prChave << " AND PA.";
  w.Identificador(prColuna);
  w << " = 'TRUE' GROUP BY PA.BDCODPLANOCCAUTO, PA.BDCHAVE";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  return r.empty() || r[0][2].IsNull() ? 0.0 : r[0][2].AsCurrency().ToDouble();
}

double TOKA_BASE_TPLANOACOESCCAUTOMGR::GetPercentualConfMov(int prCodPlano, int prChave, Currency prValor) {
  return GetPercentual("BDLANCACONFORMEMOV", prCodPlano, prChave, prValor);
}
double TOKA_BASE_TPLANOACOESCCAUTOMGR::GetPercentualCred(int prCodPlano, int prChave, Currency prValor) {
  return GetPercentual("BDLANCACRED", prCodPlano, prChave, prValor);
}
double TOKA_BASE_TPLANOACOESCCAUTOMGR::GetPercentualDeb(int prCodPlano, int prChave, Currency prValor) {
  return GetPercentual("BDLANCADEB", prCodPlano, prChave, prValor);
}

bool TOKA_BASE_TPLANOACOESCCAUTOMGR::GetCCJaLancado(int prCodPlano, int prChave, bool prConformeMov, bool prCredito,
                                                    bool prDebito, int prCodCC) {
  if (!prConformeMov && !prCredito && !prDebito) return false;
  TTextoSQL w("SELECT COUNT(*) FROM OKA_BASE_TPLANOACOESCCAUTO PA JOIN OKA_BASE_TPLANOCCAUTOMATICO P ON "
              "(P.BDCODPLANOCCAUTO = PA.BDCODPLANOCCAUTO AND P.BDCODCENTRO = PA.BDCODCENTRO) WHERE PA.BDCODPLANOCCAUTO = ");
  w << prCodPlano << " AND PA.BDCHAVE = " << prChave << " AND PA.BDCODTPCC = " << prCodCC << " AND (";
  bool wOu = false;
  auto Ou = [&] {
    if (wOu) w << " OR ";
    wOu = true;
  };
  if (prDebito) {
    Ou();
    w << " PA.BDLANCADEB = 'TRUE' ";
  }
  if (prCredito) {
    Ou();
    w << " PA.BDLANCACRED = 'TRUE' ";
  }
  if (prConformeMov) {
    Ou();
    w << " PA.BDLANCACONFORMEMOV = 'TRUE' ";
  }
  w << ")";
  return Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0;
}

std::string TOKA_BASE_TPLANOACOESCCAUTOMGR::GetCGCTerceiroPlano(int prCodTer) {
  if (prCodTer <= 0) return "";
  TTextoSQL w("SELECT BDCGCTER FROM TTERCEIRO WHERE BDCODTER = ");
  w << prCodTer;
  const auto r = Conexao().ConsultaSQL(w.Texto());
  return r.size() == 1 ? r[0][0].AsStringDef() : "";
}

int TOKA_BASE_TPLANOACOESCCAUTOMGR::GetChaveServidor(int prCodPlano, int prChave, int prQtdChave, int prOrdem) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TPLANOACOESCCAUTO(prCodPlano, prChave, prQtdChave, prOrdem);
}

int TOKA_BASE_TPLANOACOESCCAUTOMGR::GetChaveFiltroServidor(int prCodPlano, int prChave, int prQtdChave) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TPLANOFILTROSCCAUTO(prCodPlano, prChave, prQtdChave);
}

std::vector<std::vector<std::string>> TOKA_BASE_TPLANOACOESCCAUTOMGR::Select_Edit(int prCodPlanoCCAuto) {
  TTextoSQL w("SELECT BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED "
              "FROM OKA_BASE_TPLANOACOESCCAUTO WHERE BDCODPLANOCCAUTO = ");
  w << prCodPlanoCCAuto << " ORDER BY BDCHAVE, BDORDEM";
  std::vector<std::vector<std::string>> r;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    r.emplace_back();
    for (size_t i = 0; i < 8; ++i) r.back().push_back(l[i].AsStringDef());
  }
  return r;
}

std::vector<std::vector<std::string>> TOKA_BASE_TPLANOACOESCCAUTOMGR::Select_Consulta(int prCodPlanoCCAuto, int prChave) {
  TTextoSQL w("SELECT PA.BDORDEM, PA.BDCODTPCC || ' - ' || COALESCE(C.BDNOMCTA, '') BDCENTRO, PA.BDPERCENT, "
              "PA.BDLANCACONFORMEMOV, PA.BDLANCADEB, PA.BDLANCACRED FROM OKA_BASE_TPLANOACOESCCAUTO PA "
              "JOIN OKA_BASE_TPLANOCCAUTOMATICO P ON (P.BDCODPLANOCCAUTO = PA.BDCODPLANOCCAUTO) "
              "JOIN CENTROS_TPCC C ON (C.BDCODCENTRO = P.BDCODCENTRO AND C.BDCODTPCC = PA.BDCODTPCC) "
              "WHERE PA.BDCODPLANOCCAUTO = ");
  w << prCodPlanoCCAuto << " AND PA.BDCHAVE = " << prChave << " AND PA.BDCODCENTRO = P.BDCODCENTRO ORDER BY PA.BDORDEM";
  std::vector<std::vector<std::string>> r;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    r.emplace_back();
    for (size_t i = 0; i < 6; ++i) r.back().push_back(l[i].AsStringDef());
  }
  return r;
}

std::vector<int> TOKA_BASE_TPLANOACOESCCAUTO_TERMGR::load(int prPlano, int prChave) {
  TTextoSQL w("SELECT BDCODTER FROM OKA_BASE_TPLANOACOESCCAUTO_TER WHERE BDCODPLANOCCAUTO = ");
  w << prPlano << " AND BDCHAVE = " << prChave << " ORDER BY BDCODTER";
  std::vector<int> r;
  for (const auto& l : FConexao.ConsultaSQL(w.Texto())) r.push_back(uPlanoCCAuto::Inteiro(l[0]));
  return r;
}

void TOKA_BASE_TPLANOACOESCCAUTO_TERMGR::save(int prCodPlanoCCAuto, int prChave, int prCodigoEdit,
                                              const std::vector<int>& prSelecionados) {
  std::vector<int> wCodigos = prCodigoEdit >= 1 ? std::vector<int>{prCodigoEdit} : prSelecionados;
  std::sort(wCodigos.begin(), wCodigos.end());
  wCodigos.erase(std::unique(wCodigos.begin(), wCodigos.end()), wCodigos.end());
  TEscopoTransacao t(FConexao);
  TTextoSQL d("DELETE FROM OKA_BASE_TPLANOACOESCCAUTO_TER WHERE BDCODPLANOCCAUTO = ");
  d << prCodPlanoCCAuto << " AND BDCHAVE = " << prChave;
  FConexao.ExecSQL(d.Texto());
  for (int c : wCodigos) {
    if (c < 1) continue;
    TTextoSQL i("INSERT INTO OKA_BASE_TPLANOACOESCCAUTO_TER(BDCODPLANOCCAUTO, BDCHAVE, BDCODTER) VALUES(");
    i << prCodPlanoCCAuto << ", " << prChave << ", " << c << ")";
    FConexao.ExecSQL(i.Texto());
  }
  t.Commit();
}

// ---- applying plans

void TOKA_BASE_TPLANOACOESCCAUTOMGR::Inicializa() {
  FPlanoCarregado = 0;
  FListaPlanoAcoes.clear();
  FCachePlanoEmp.clear();
  FCacheFiltroPlano.clear();
  FLog.clear();
}

int TOKA_BASE_TPLANOACOESCCAUTOMGR::RetornaPlanoEmpresa(int prCodEmp, int prRef) {
  const std::string wChave = std::to_string(prCodEmp) + "|" + std::to_string(prRef);
  if (auto it = FCachePlanoEmp.find(wChave); it != FCachePlanoEmp.end()) return it->second;
  TTextoSQL w("SELECT FIRST 1 COALESCE(EMP.BDCODPLANOCCAUTO, 0) BDPLANO FROM OKA_BASE_TEMPPARINTEG EMP "
              "WHERE EMP.BDCODEMP = ");
  w << prCodEmp << " AND EMP.BDREFEMP <= " << prRef << " ORDER BY EMP.BDREFEMP DESC";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  const int wPlano = r.size() == 1 ? uPlanoCCAuto::Inteiro(r[0][0]) : 0;
  FCachePlanoEmp[wChave] = wPlano;
  return wPlano;
}

void TOKA_BASE_TPLANOACOESCCAUTOMGR::CarregaPlano(int prCodPlano, bool prImportacao) {
  // Participants are held as documents for imports and as codes otherwise: a manager used both ways
  // reads the plan again when the way changes.
  if (FPlanoCarregado == prCodPlano && FPlanoCarregadoImportacao == prImportacao && !FListaPlanoAcoes.empty()) return;
  FListaPlanoAcoes.clear();
  FPlanoCarregado = prCodPlano;
  FPlanoCarregadoImportacao = prImportacao;
  TTextoSQL w("SELECT FIL.BDCHAVE, FIL.BDCODTERFIL, FIL.BDCGCTERFIL, FIL.BDCODNATFIL, FIL.BDCODTIPODOCFIL, "
              "FIL.BDTIPOOPERIMOBFIL, FIL.BDCONDPGTOFIL, FIL.BDCODCIDFIL, FIL.BDCODATVMFIL, FIL.BDMOVENTFIL, "
              "FIL.BDMOVSAIFIL, FIL.BDMOVSEREMITFIL, FIL.BDMOVSERRECFIL, FIL.BDREDZFIL, FIL.BDDEMAISDOCRECFIL, "
              "FIL.BDDEMAISDOCAQFIL, FIL.BDOPERIMPROVFIL, FIL.BDOPERIMPGTOFIL, AC.BDORDEM, AC.BDCODCENTRO, "
              "AC.BDLANCACONFORMEMOV, AC.BDLANCADEB, AC.BDLANCACRED, AC.BDPERCENT, AC.BDCODTPCC "
              "FROM OKA_BASE_TPLANOFILTROSCCAUTO FIL JOIN OKA_BASE_TPLANOACOESCCAUTO AC ON "
              "(AC.BDCODPLANOCCAUTO = FIL.BDCODPLANOCCAUTO AND AC.BDCHAVE = FIL.BDCHAVE) WHERE FIL.BDCODPLANOCCAUTO = ");
  w << prCodPlano << " ORDER BY FIL.BDCHAVE, AC.BDORDEM";
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return;
  TTextoSQL c("SELECT BDCHAVE, BDCODNAT FROM OKA_BASE_TPLANOACOESCCAUTO_CFOP WHERE BDCODPLANOCCAUTO = ");
  c << prCodPlano;
  const auto wCFOPs = Conexao().ConsultaSQL(c.Texto());
  TTextoSQL t("SELECT P.BDCHAVE, T.BDCGCTER, T.BDCODTER FROM OKA_BASE_TPLANOACOESCCAUTO_TER P JOIN TTERCEIRO T ON "
              "(T.BDCODTER = P.BDCODTER) WHERE P.BDCODPLANOCCAUTO = ");
  t << prCodPlano;
  const auto wTerceiros = Conexao().ConsultaSQL(t.Texto());
  using uPlanoCCAuto::Inteiro;
  using uPlanoCCAuto::Logico;
  for (const auto& r : wLinhas) {
    const int wChave = Inteiro(r[0]);
    auto it = std::find_if(FListaPlanoAcoes.begin(), FListaPlanoAcoes.end(),
                           [&](const TFiltrosExistentes& f) { return f.BDCHAVE == wChave; });
    if (it == FListaPlanoAcoes.end()) {
      TFiltrosExistentes f;
      f.BDCODPLANOCCAUTO = prCodPlano;
      f.BDCHAVE = wChave;
      f.BDCODTERFIL = Inteiro(r[1]);
      f.BDCGCTERFIL = Inteiro(r[2]);
      f.BDCODNATFIL = Inteiro(r[3]);
      f.BDCODTIPODOCFIL = Inteiro(r[4]);
      f.BDTIPOOPERIMOBFIL = Inteiro(r[5]);
      f.BDCONDPGTOFIL = Inteiro(r[6]);
      f.BDCODCIDFIL = Inteiro(r[7]);
      f.BDCODATVMFIL = Inteiro(r[8]);
      f.BDMOVENTFIL = Logico(r[9]);
      f.BDMOVSAIFIL = Logico(r[10]);
      f.BDMOVSEREMITFIL = Logico(r[11]);
      f.BDMOVSERRECFIL = Logico(r[12]);
      f.BDREDZFIL = Logico(r[13]);
      f.BDDEMAISDOCRECFIL = Logico(r[14]);
      f.BDDEMAISDOCAQFIL = Logico(r[15]);
      f.BDOPERIMPROVFIL = Logico(r[16]);
      f.BDOPERIMPGTOFIL = Logico(r[17]);
      for (const auto& n : wCFOPs)
        if (Inteiro(n[0]) == wChave) f.FCFOPs.push_back(std::to_string(Inteiro(n[1])));
      for (const auto& p : wTerceiros)
        if (Inteiro(p[0]) == wChave)
          f.FParticipantes.push_back(prImportacao ? uPlanoCCAuto::Digitos(p[1].AsStringDef())
                                                  : std::to_string(Inteiro(p[2])));
      FListaPlanoAcoes.push_back(std::move(f));
      it = FListaPlanoAcoes.end() - 1;
    }
    ccauto::TAcoesExistentes a;
    a.BDORDEM = Inteiro(r[18]);
    a.BDCODCENTRO = Inteiro(r[19]);
    a.BDLANCACONFORMEMOV = Logico(r[20]);
    a.BDLANCADEB = Logico(r[21]);
    a.BDLANCACRED = Logico(r[22]);
    if (!r[23].IsNull()) a.BDPERCENT = r[23].AsCurrency();
    a.BDCODTPCC = Inteiro(r[24]);
    it->FAcoes.push_back(a);
  }
}

const std::vector<ccauto::TAcoesExistentes>* TOKA_BASE_TPLANOACOESCCAUTOMGR::BuscaAcoesPlano(int prCodPlano, int prChavePlano,
                                                                                     bool prImportacao) {
  CarregaPlano(prCodPlano, prImportacao);
  for (const auto& f : FListaPlanoAcoes)
    if (f.BDCHAVE == prChavePlano) return &f.FAcoes;
  return nullptr;
}

bool TOKA_BASE_TPLANOACOESCCAUTOMGR::ChaveValida(const TFiltrosExistentes& prChave, TTipoMovimento prMov,
                                                 bool prNaoPermiteRateioGrupo) const {
  if (prChave.FAcoes.empty()) return true;
  Currency wConf, wDeb, wCred;
  const bool wEntrada = uPlanoCCAuto::LadoEntrada(prMov);
  for (const auto& a : prChave.FAcoes) {
    if (prNaoPermiteRateioGrupo && ((wEntrada && a.BDLANCACRED) || (!wEntrada && a.BDLANCADEB))) return false;
    if (a.BDLANCACONFORMEMOV) wConf += a.BDPERCENT;
    if (a.BDLANCADEB) wDeb += a.BDPERCENT;
    if (a.BDLANCACRED) wCred += a.BDPERCENT;
  }
  const Currency wCem(100);
  auto Ok = [&](Currency t) { return t.IsZero() || t == wCem; };
  return Ok(wConf) && Ok(wDeb) && Ok(wCred) && !(wConf.IsZero() && wDeb.IsZero() && wCred.IsZero());
}

int TOKA_BASE_TPLANOACOESCCAUTOMGR::RetornaChavePlano(int prCodPlano, const TDadosNotaPlanoTrocaCC& prNota,
                                                      bool prImportacao) {
  if (!prNota.FiltroValido() || prCodPlano == 0) return 0;
  const std::string wCache = prNota.RetornaChaveCache(prCodPlano) + (prImportacao ? "|I" : "|M");
  if (auto it = FCacheFiltroPlano.find(wCache); it != FCacheFiltroPlano.end()) return it->second;
  using uPlanoCCAuto::Inteiro;
  TTextoSQL e("SELECT FIRST 1 COALESCE(EMP.BDNAOPERMITERATEIOGRUPO, FALSE), COALESCE(EMP.BDCODCENTROS, 0) "
              "FROM TEMPRESAS_REF EMP WHERE EMP.BDCODEMP = ");
  e << prNota.Empresa << " AND EMP.BDREFEMP <= " << prNota.Referencia << " ORDER BY EMP.BDREFEMP DESC";
  const auto wEmp = Conexao().ConsultaSQL(e.Texto());
  bool wNaoPermite = false;
  int wCentros = 0;
  if (wEmp.size() == 1) {
    wNaoPermite = !wEmp[0][0].IsNull() && wEmp[0][0].AsBoolean();
    wCentros = Inteiro(wEmp[0][1]);
  }
  TTextoSQL p("SELECT BDCODCENTRO FROM OKA_BASE_TPLANOCCAUTOMATICO WHERE BDCODPLANOCCAUTO = ");
  p << prCodPlano;
  const auto wPlano = Conexao().ConsultaSQL(p.Texto());
  const int wCentroPlano = wPlano.size() == 1 ? Inteiro(wPlano[0][0]) : 0;
  if (wCentroPlano != wCentros) return 0;
  CarregaPlano(prCodPlano, prImportacao);

  const TTipoMovimento m = prNota.Movimento;
  const bool wMercadorias = m == tmEntradas || m == tmSaidas || m == tmReducaoZ || m == tmServicoEmitidos ||
                            m == tmServicoRecebidos;
  const bool wDemDoc = m == tmDemDocOpAqui || m == tmDemDocOpRec;
  const bool wImob = m == tmOperImobProvisao || m == tmOperImobPgto;
  const bool wServico = m == tmServicoEmitidos || m == tmServicoRecebidos;
  const std::string wDocumento = uPlanoCCAuto::Digitos(prNota.CNPJTerceiro);
  int wCidadeEmpresa = -1;
  int wMelhor = 0, wEscolhida = 0;
  for (const auto& f : FListaPlanoAcoes) {
    if (!f.AplicaA(m)) continue;
    int wPontos = 2;
    bool wRejeita = false;
    auto Condicao = [&](bool prDefinida, bool prAtende) {
      if (!prDefinida) return;
      if (prAtende)
        ++wPontos;
      else
        wRejeita = true;
    };
    if (wMercadorias && (f.BDCODNATFIL > 0 || !f.FCFOPs.empty())) {
      const bool wNat = f.BDCODNATFIL > 0 && prNota.Natureza == f.BDCODNATFIL;
      const bool wLista = std::find(f.FCFOPs.begin(), f.FCFOPs.end(), std::to_string(prNota.Natureza)) != f.FCFOPs.end();
      Condicao(true, wNat || wLista);
    }
    if ((wMercadorias || wDemDoc) && f.BDCONDPGTOFIL > 0) Condicao(true, prNota.CondPgto + 1 == f.BDCONDPGTOFIL);
    if (!f.FParticipantes.empty()) {
      const std::string wParticipante = prImportacao ? wDocumento : std::to_string(prNota.Terceiro);
      Condicao(true, !wParticipante.empty() &&
                         std::find(f.FParticipantes.begin(), f.FParticipantes.end(), wParticipante) !=
                             f.FParticipantes.end());
    }
    // CPF has 11 digits, CNPJ 14, with or without punctuation.
    if (f.BDCGCTERFIL > 0)
      Condicao(true, (f.BDCGCTERFIL == 2 && wDocumento.size() == 11) || (f.BDCGCTERFIL == 1 && wDocumento.size() == 14));
    if (wDemDoc && f.BDCODTIPODOCFIL > 0) Condicao(true, prNota.TipoDocumento == f.BDCODTIPODOCFIL);
    if (wImob && f.BDTIPOOPERIMOBFIL > 0) Condicao(true, prNota.TipoOperacaoImobiliaria == f.BDTIPOOPERIMOBFIL);
    if (wServico && f.BDCODCIDFIL > 0) {
      if (wCidadeEmpresa < 0) {
        TTextoSQL c("SELECT BDCODCID FROM TEMPRESAS WHERE BDCODEMP = ");
        c << prNota.Empresa;
        const auto r = Conexao().ConsultaSQL(c.Texto());
        wCidadeEmpresa = r.size() == 1 ? Inteiro(r[0][0]) : 0;
      }
      Condicao(true, wCidadeEmpresa == f.BDCODCIDFIL);
    }
    if (wServico && f.BDCODATVMFIL > 0) Condicao(true, prNota.CodATVM == f.BDCODATVMFIL);
    if (wRejeita || !ChaveValida(f, m, wNaoPermite)) continue;
    if (wPontos == 10) {
      wEscolhida = f.BDCHAVE;
      break;
    }
    if (wPontos > wMelhor) {
      wMelhor = wPontos;
      wEscolhida = f.BDCHAVE;
    }
  }
  FCacheFiltroPlano[wCache] = wEscolhida;
  return wEscolhida;
}

void TOKA_BASE_TPLANOACOESCCAUTOMGR::ExcluiLinhas(const TDadosNotaPlanoTrocaCC& prNota,
                                                  TOKA_EMP_TMOVCCPADRAOMGR& prMgr) const {
  const bool wSemOrdem = prMgr.ClassNameIs("TOKA_EMP_TMOVCCDEMDOCF100MGR") ||
                         prMgr.ClassNameIs("TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR");
  std::erase_if(prMgr.Linhas(), [&](const TOKA_EMP_TMOVCCPADRAO& l) {
    return l.BDCODEMP == prNota.Empresa && l.BDCHAVE == prNota.Chave && (wSemOrdem || l.BDORDEM == prNota.Ordem) &&
           (prNota.Sessao <= 0 || l.BDSESSAO == prNota.Sessao);
  });
}

namespace uPlanoCCAuto {
// Side of an action's line: the movement's for an action that follows it, else 2 for both flags,
// 0 debit, 1 credit; prSemLado for an action without any flag.
int LadoAcao(const ccauto::TAcoesExistentes& a, const TDadosNotaPlanoTrocaCC& n, int prSemLado) {
  if (a.BDLANCACONFORMEMOV) return n.RetornaDebCredMovimento();
  if (a.BDLANCADEB && a.BDLANCACRED) return 2;
  if (a.BDLANCADEB) return 0;
  if (a.BDLANCACRED) return 1;
  return prSemLado;
}
}  // namespace uPlanoCCAuto

std::vector<Currency> TOKA_BASE_TPLANOACOESCCAUTOMGR::ValoresAcoes(Currency prValor,
                                                                 const std::vector<ccauto::TAcoesExistentes>& prAcoes) {
  std::vector<Currency> w;
  for (const auto& a : prAcoes) w.push_back(TNumeric_KVT::GetArredondaPercentual(prValor, a.BDPERCENT, 2));
  // The groups in the order that decides an action found last in two of them.
  using TGrupo = bool ccauto::TAcoesExistentes::*;
  const TGrupo cGrupos[] = {&ccauto::TAcoesExistentes::BDLANCACONFORMEMOV, &ccauto::TAcoesExistentes::BDLANCADEB,
                            &ccauto::TAcoesExistentes::BDLANCACRED};
  auto Grupos = [&](const ccauto::TAcoesExistentes& a) {
    int n = 0;
    for (TGrupo g : cGrupos) n += a.*g ? 1 : 0;
    return n;
  };
  std::vector<bool> wDesignada(prAcoes.size(), false);
  std::vector<Currency> wValores = w;
  for (TGrupo g : cGrupos) {
    // The group's last action of that group alone, else its last action.
    int wSo = -1, wQualquer = -1;
    for (size_t i = 0; i < prAcoes.size(); ++i) {
      const auto& a = prAcoes[i];
      if (!(a.*g)) continue;
      auto Ultima = [&](int& prIndice) {
        if (prIndice < 0 || a.BDORDEM >= prAcoes[static_cast<size_t>(prIndice)].BDORDEM)
          prIndice = static_cast<int>(i);
      };
      Ultima(wQualquer);
      if (Grupos(a) == 1) Ultima(wSo);
    }
    const int d = wSo >= 0 ? wSo : wQualquer;
    if (d < 0 || wDesignada[static_cast<size_t>(d)]) continue;
    wDesignada[static_cast<size_t>(d)] = true;
    Currency wOutras;
    for (size_t i = 0; i < prAcoes.size(); ++i)
      if (static_cast<int>(i) != d && prAcoes[i].*g) wOutras += w[i];
    wValores[static_cast<size_t>(d)] = prValor - wOutras;
  }
  return wValores;
}

TDadosNotaPlanoTrocaCC TOKA_BASE_TPLANOACOESCCAUTOMGR::NotaComCFOP(const TDadosNotaPlanoTrocaCC& prNota) {
  TDadosNotaPlanoTrocaCC n = prNota;
  if (n.Movimento != tmReducaoZ || n.Natureza != 0 || n.Chave <= 0 || n.Ordem <= 0) return n;
  TTextoSQL w("SELECT BDCODNAT FROM ");
  if (n.Sessao > 0)
    w << "TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE BDSESSAO = " << n.Sessao << " AND ";
  else
    w << "OKA_EMP_TREDZVARCFOP WHERE ";
  w << "BDCODEMP = " << n.Empresa << " AND BDCHAVE = " << n.Chave << " AND BDORDEMVARCFOP = " << n.Ordem;
  const auto r = Conexao().ConsultaSQL(w.Texto());
  if (!r.empty()) n.Natureza = uPlanoCCAuto::Inteiro(r[0][0]);
  return n;
}

bool TOKA_BASE_TPLANOACOESCCAUTOMGR::AplicaPlanoCCImportacoes(const TDadosNotaPlanoTrocaCC& prNotaDada,
                                                              TImportacaoMovCCPadrao* prMovCC,
                                                              bool prExcluirMesmoSemAplicar, bool prDeveAplicar) {
  if (!prNotaDada.FiltroValido()) return false;
  const TDadosNotaPlanoTrocaCC prNota = NotaComCFOP(prNotaDada);
  const int wPlano = RetornaPlanoEmpresa(prNota.Empresa, prNota.Referencia);
  if (wPlano == 0) return false;
  const int wChave = RetornaChavePlano(wPlano, prNota, true);
  TOKA_EMP_TMOVCCPADRAOMGR* wMgr = prMovCC ? prMovCC->GetOKA_EMP_TMOVCCMGR() : nullptr;
  if (wChave == 0) {
    bool wResultado = false;
    if (prExcluirMesmoSemAplicar && prDeveAplicar && wMgr) {
      ExcluiLinhas(prNota, *wMgr);
      wResultado = true;
    }
    AddTroca(wPlano, 0, prNota);
    return wResultado;
  }
  const auto* wAcoes = BuscaAcoesPlano(wPlano, wChave, true);
  bool wResultado = false;
  if (wAcoes && !wAcoes->empty()) {
    if (!prDeveAplicar) return true;
    if (wMgr) ExcluiLinhas(prNota, *wMgr);
  }
  if (wAcoes && prMovCC) {
    // A key applies only when the plan belongs to the company's cost-centre plan, whose accounts the
    // writer finds the actions' accounts in: it is given that plan and a connection to read them on.
    TTextoSQL c("SELECT BDCODCENTRO FROM OKA_BASE_TPLANOCCAUTOMATICO WHERE BDCODPLANOCCAUTO = ");
    c << wPlano;
    const auto wCentro = Conexao().ConsultaSQL(c.Texto());
    if (wCentro.size() == 1) prMovCC->SetCodigoPlanoCentroCustos(uPlanoCCAuto::Inteiro(wCentro[0][0]));
    if (!prMovCC->TemConexao()) prMovCC->SetConexao(&Conexao());
    const std::vector<Currency> wValores = ValoresAcoes(prNota.ValorContabil, *wAcoes);
    for (size_t i = 0; i < wAcoes->size(); ++i) {
      const ccauto::TAcoesExistentes& a = (*wAcoes)[i];
      TImportacaoMovCCPadrao& r = *prMovCC;
      r.InicializaVariaveis();
      r.CODEMPLay = prNota.Empresa;
      r.CHAVELay = prNota.Chave;
      if (prNota.Ordem > 0) r.ORDEMLay = prNota.Ordem;
      if (prNota.Sessao > 0) r.SESSAOLay = prNota.Sessao;
      r.CODCENTROLay = a.BDCODCENTRO;
      r.PERCENTUALLay = a.BDPERCENT;
      r.VALORLay = wValores[i];
      r.NomeContaCC = std::to_string(a.BDCODTPCC);
      r.DebCredLay = uPlanoCCAuto::LadoAcao(a, prNota, -1);
      if (prNota.Movimento == tmReducaoZ) {
        r.CFOPLay = prNota.Natureza;
        r.CONFPGTOPLay = prNota.CondPgto;
        r.CODTERLay = prNota.Terceiro;
      }
      r.SetRegistro();
      wResultado = true;
    }
  }
  if (wResultado) AddTroca(wPlano, wChave, prNota);
  return wResultado;
}

bool TOKA_BASE_TPLANOACOESCCAUTOMGR::AplicaPlanoCCLancManual(const TDadosNotaPlanoTrocaCC& prNotaDada,
                                                             TOKA_EMP_TMOVCCPADRAOMGR* prDAOMovCC) {
  if (!prDAOMovCC || prNotaDada.RetornaTabelaMovCC().empty() || !prNotaDada.FiltroValido()) return false;
  const TDadosNotaPlanoTrocaCC prNota = NotaComCFOP(prNotaDada);
  const int wPlano = RetornaPlanoEmpresa(prNota.Empresa, prNota.Referencia);
  if (wPlano == 0) return false;
  const int wChave = RetornaChavePlano(wPlano, prNota, false);
  if (wChave == 0) {
    AddTroca(wPlano, 0, prNota);
    return false;
  }
  const auto* wAcoes = BuscaAcoesPlano(wPlano, wChave, false);
  if (!wAcoes || wAcoes->empty()) return false;
  int wOrdemCC = 0;
  const std::vector<Currency> wValores = ValoresAcoes(prNota.ValorContabil, *wAcoes);
  for (size_t i = 0; i < wAcoes->size(); ++i) {
    const ccauto::TAcoesExistentes& a = (*wAcoes)[i];
    TOKA_EMP_TMOVCCPADRAO l;
    l.BDCODEMP = prNota.Empresa;
    l.BDCHAVE = prNota.Chave;
    l.BDORDEM = prNota.Ordem;
    l.BDORDEMCC = ++wOrdemCC;
    l.BDCODCENTRO = a.BDCODCENTRO;
    l.BDCODTPCC = a.BDCODTPCC;
    l.BDVALOR = wValores[i];
    l.BDPERCENTUAL = a.BDPERCENT;
    l.BDDEBCRED = LadoCCDoBanco(uPlanoCCAuto::LadoAcao(a, prNota, 1));
    if (prNota.Movimento == tmReducaoZ) {
      l.BDCODNAT = prNota.Natureza;
      l.BDCONDPGTO = prNota.CondPgto;
      l.BDCODTER = prNota.Terceiro;
    }
    prDAOMovCC->Linhas().push_back(l);
  }
  AddTroca(wPlano, wChave, prNota);
  return true;
}

void TOKA_BASE_TPLANOACOESCCAUTOMGR::AddTroca(int prPlanoTroca, int prChaveTroca, const TDadosNotaPlanoTrocaCC& n) {
  std::string w = "Plano: " + std::to_string(prPlanoTroca) + " - ";
  if (const char* p = uPlanoCCAuto::Palavra(n.Movimento))
    w += std::string("Lançamento de ") + p + ": Chave " + std::to_string(n.Chave);
  else
    w += "Movimento não especificado";
  const TTipoMovimento m = n.Movimento;
  if (m == tmDemDocOpAqui || m == tmDemDocOpRec || m == tmReducaoZ || m == tmOperImobProvisao || m == tmOperImobPgto)
    w += " (Ordem: " + std::to_string(n.Ordem) + ")";
  else
    w += " (CFOP: " + std::to_string(n.Natureza) + ", ordem: " + std::to_string(n.Ordem) + ")";
  w += prChaveTroca == 0 ? " - Nenhuma chave aplicada" : " - Chave de troca aplicada: " + std::to_string(prChaveTroca);
  FLog.push_back(w);
}

std::string TOKA_BASE_TPLANOACOESCCAUTOMGR::GetArquivoLog(const std::string& prPasta, int prCodEmp,
                                                           const std::string& prMov) {
  namespace fs = std::filesystem;
  const fs::path wPasta = fs::path(prPasta) / "Consulta" / "Plano de troca CC";
  fs::create_directories(wPasta);
  char wEmp[16];
  std::snprintf(wEmp, sizeof wEmp, "%06d", prCodEmp);
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char wHora[32];
  std::strftime(wHora, sizeof wHora, "%Y%m%d.%H.%M.%S", &tm);
  return (wPasta / (std::string(wEmp) + "_" + wHora + "_" + (prMov.empty() ? "GERAL" : prMov) + ".txt")).string();
}

std::string TOKA_BASE_TPLANOACOESCCAUTOMGR::SalvaLogConsulta(const std::string& prPasta, int prCodEmp,
                                                             const std::string& prMov) {
  if (FLog.empty()) return "";
  const std::string wArquivo = GetArquivoLog(prPasta, prCodEmp, prMov);
  std::ofstream f(wArquivo, std::ios::binary);
  for (const auto& l : FLog) f << Utf8ToWin1252(l) << "\r\n";
  if (!f) throw Exception("Não foi possível gravar o log de consulta do plano de centro de custo: " + wArquivo);
  return wArquivo;
}

}  // namespace escrita
