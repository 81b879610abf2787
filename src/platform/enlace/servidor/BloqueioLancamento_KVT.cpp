#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"

#include <cmath>

#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {

namespace BloqueioLancamento_KVT_ {

int Dia(TDateTime prData) { return static_cast<int>(std::floor(prData.Value)); }

std::string DataSQL(int prDia) { return "'" + FormatDateTime("yyyy-mm-dd", TDateTime(prDia)) + "'"; }

}  // namespace BloqueioLancamento_KVT_

using namespace BloqueioLancamento_KVT_;

TBloqueioLancamento_KVT::TBloqueioLancamento_KVT(TComponent* prOwner) : TComponent(prOwner) {}

std::string TBloqueioLancamento_KVT::GetMensagem() const {
  std::string w = FMessagePadrao.empty() ? std::string() : FMessagePadrao + " ";
  return w + WP_NOMEUSUARIO() +
         ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios de lançamentos.";
}

std::vector<TBloqueioLancamento_KVT::TBloqueio> TBloqueioLancamento_KVT::LeBloqueios(int prEmpresa, int prSistema,
                                                                                    const std::string& prProcesso,
                                                                                    int prIni, int prFim, bool prTodas) {
  TConexaoBanco& wCon = FConexao ? *FConexao : TConexaoBanco::Atual();
  std::string wSQL =
      "SELECT BDDATAINI, BDDATAFIM, BDCODUSU FROM TBLOQUEIO_LANCAMENTO WHERE BDCODEMP = " + std::to_string(prEmpresa) +
      " AND BDSISTEMA = " + std::to_string(prSistema) +
      " AND (BDPROCESSO IS NULL OR BDPROCESSO = '' OR UPPER(BDPROCESSO) = UPPER(" + QuotedStr(prProcesso) + "))";
  if (!prTodas) wSQL += " AND BDDATAINI <= " + DataSQL(prFim) + " AND BDDATAFIM >= " + DataSQL(prIni);
  std::vector<TBloqueio> w;
  for (const auto& l : wCon.ConsultaSQL(wSQL)) {
    TBloqueio b;
    b.Ini = Dia(l[0].AsDateTime());
    b.Fim = Dia(l[1].AsDateTime());
    b.Usuario = static_cast<int>(l[2].AsInt64Def());
    w.push_back(b);
  }
  return w;
}

void TBloqueioLancamento_KVT::Load(int prEmpresa, const std::string& prProcesso, TDateTime prDataIni,
                                   TDateTime prDataFim, bool prFinal) {
  int wIni = Dia(prDataIni), wFim = Dia(prDataFim);
  FTodasDatas = wIni == 0 && wFim == 0;
  if (wIni == 0) wIni = wFim;
  if (wFim == 0) wFim = wIni;
  FBloqueios = LeBloqueios(prEmpresa, FSistema, prProcesso, wIni, wFim, FTodasDatas);
  FCarregado = true;
  FEmpresaCarregada = prEmpresa;
  FSistemaCarregado = FSistema;
  FProcessoCarregado = prProcesso;
  FIniCarregado = wIni;
  FFimCarregado = wFim;
  FFinal = prFinal;
}

bool TBloqueioLancamento_KVT::Execute(int prEmpresa, const std::string& prProcesso, TDateTime prDataIni,
                                      TDateTime prDataFim) {
  return Execute(prEmpresa, prProcesso, -1, prDataIni, prDataFim);
}

bool TBloqueioLancamento_KVT::Execute(int prEmpresa, const std::string& prProcesso, int prSistema,
                                      TDateTime prDataIni, TDateTime prDataFim) {
  int wSistema = prSistema > 0 ? prSistema : FSistema;
  int wIni = Dia(prDataIni), wFim = Dia(prDataFim);
  if (wIni == 0 && wFim == 0) return false;
  if (wIni == 0) wIni = wFim;
  if (wFim == 0) wFim = wIni;
  if (wIni > wFim) std::swap(wIni, wFim);
  bool wNaMemoria = FCarregado && FEmpresaCarregada == prEmpresa && FSistemaCarregado == wSistema &&
                    SameText(FProcessoCarregado, prProcesso) &&
                    (FTodasDatas || (wIni >= FIniCarregado && wFim <= FFimCarregado));
  std::vector<TBloqueio> wLidos;
  const std::vector<TBloqueio>* wBloqueios = &FBloqueios;
  if (!wNaMemoria && FLote) {
    TChaveLote wChave{prEmpresa, wSistema, UpperCase(prProcesso)};
    auto i = FLote->find(wChave);
    if (i == FLote->end())
      i = FLote->emplace(std::move(wChave), LeBloqueios(prEmpresa, wSistema, prProcesso, 0, 0, true)).first;
    wBloqueios = &i->second;
  } else if (!wNaMemoria) {
    wLidos = LeBloqueios(prEmpresa, wSistema, prProcesso, wIni, wFim, false);
    wBloqueios = &wLidos;
  }
  const int wUsuario = WP_CODIGOUSUARIO();
  for (const auto& b : *wBloqueios)
    if (b.Ini <= wFim && b.Fim >= wIni && (b.Usuario == 0 || b.Usuario == wUsuario)) return true;
  return false;
}

}  // namespace escrita
