// The action value resolvers of the plan manager: what a matched plan row makes of each CST, rate,
// base, value, nature and code of a line, the adjustment-record columns of the row, and the
// installment plan, rural-producer contributions and retained ICMS it sets on a document.

#include <string>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_ {

// Which change of plan or key makes a resolver move the loaded rows.
enum TRegraPosicao { rpValor, rpCST, rpChave };

std::string Palavra(TImpostoTroca prImposto) { return std::string(TokenImpostoTroca(prImposto)); }

// The word of the registry, NCM and CST columns: the tax's short word where it has one, the ICMS
// word for the three adjustment records (they read ICMS rates), else the tax word itself.
std::string PalavraAuxiliar(TImpostoTroca prImposto) {
  if (prImposto == tiICMSC197 || prImposto == tiICMSD197 || prImposto == tiICMSC597)
    return Palavra(tiICMS);
  const std::string_view c = TokenCurtoImpostoTroca(prImposto);
  return c.empty() ? Palavra(prImposto) : std::string(c);
}

bool EhISS(TImpostoTroca prImposto) { return prImposto == tiISS || prImposto == tiRetISS; }

// The stored ISS rate codes are one lower from "zero" on.
int TraduzModoISS(int prModo) {
  switch (prModo) {
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return prModo;
  }
}

Variant NuloSeZero(int prValor) { return prValor == 0 ? Variant() : Variant(prValor); }

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_;

// ---- row, settings and rounding

void TOKA_BASE_TPLANOACOESTROCAMGR::PosicionaAcoes(int prChaveAcoes, TDAOFactory* prDAORegistro) {
  if (!FDAOAcoesExistentes)
    throw Exception("Chave " + std::to_string(prChaveAcoes) + " do plano de trocas sem linhas carregadas.");
  const int wPlano = FCodPlaTroca > 0 ? FCodPlaTroca
                     : FPlanoAtual    ? FPlanoAtual->BDCODPLATROCA
                                      : FDAOAcoesExistentes->GetCODPLATROCA();
  GetRecnoListaChavesExistentes(prChaveAcoes, FDAOAcoesExistentes, prDAORegistro, wPlano);
}

TField& TOKA_BASE_TPLANOACOESTROCAMGR::CampoAcao(const std::string& prCampo) {
  if (!FDAOAcoesExistentes) throw Exception("Nenhuma linha de plano de trocas carregada para ler " + prCampo + ".");
  return FDAOAcoesExistentes->FieldByName(prCampo);
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_ {

// Whether the loaded rows must move to key prChave before a resolver reads them.
bool PrecisaPosicionar(TOKA_BASE_TPLANOACOESTROCAMGR* prLinhas, int prCodPlaTroca, int prChave,
                       TRegraPosicao prRegra) {
  if (!prLinhas || prLinhas->IsEmpty()) return true;
  const int wPlano = prLinhas->GetCODPLATROCA();
  switch (prRegra) {
    case rpValor:
      if (prCodPlaTroca > 0 && wPlano != prCodPlaTroca) return true;
      break;
    case rpCST:
      if (wPlano != prCodPlaTroca) return true;
      break;
    case rpChave: break;
  }
  return prLinhas->GetCHAVE() != prChave;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_

std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetDescImposto(TImpostoTroca prImposto) { return Palavra(prImposto); }

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetConfiguracaoEmpresa(const std::string& prField) {
  // The settings of the company in hand: a manager reused for another company reads its own.
  if (!FConfigEmp || FConfigEmpEmpresa != FCodEmp) {
    if (!FConfigEmp) FConfigEmp = TSQLMGR::CreateMgr(this);
    const int wRef = GetRefMicro();
    TTextoSQL w("select P.* from OKA_BASE_TEMPPARINTEG P where P.BDCODEMP = ");
    w << FCodEmp
      << " and P.BDREFEMP = coalesce((select first 1 X.BDREFEMP from OKA_BASE_TEMPPARINTEG X where X.BDCODEMP = "
      << FCodEmp << " and X.BDREFEMP <= " << wRef
      << " order by X.BDREFEMP desc), (select first 1 Y.BDREFEMP from OKA_BASE_TEMPPARINTEG Y where Y.BDCODEMP = "
      << FCodEmp << " and Y.BDREFEMP >= " << wRef << " order by Y.BDREFEMP asc))";
    FConfigEmp->CommandText(w.Texto());
    FConfigEmpEmpresa = FCodEmp;
  }
  if (FConfigEmp->IsEmpty()) return {};
  TField* f = FConfigEmp->FindField(prField);
  return f ? f->AsVariant() : Variant();
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetConfiguracaoEmpresaBool(const std::string& prField) {
  const Variant v = GetConfiguracaoEmpresa(prField);
  return !v.IsNull() && UpperCase(Trim(v.AsString())) == "TRUE";
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::DuasCasasPlano(Currency prValor, Currency prPercentual) {
  if (GetConfiguracaoEmpresaBool("BDNAOARREDONDAVLRPLANO")) return TOKA_EMP_TMOVFUNRURALPADRAO::ValorTruncado(prValor, prPercentual);
  return TNumeric_KVT::GetArredondaPercentual(prValor, prPercentual, 2);
}

// ---- rates, values and bases

int TOKA_BASE_TPLANOACOESTROCAMGR::GetAcaoAliquota(TImpostoTroca prImposto) {
  int w = CampoAcao("BDALIQ" + UpperCase(Palavra(prImposto)) + "ACAO").AsInteger();
  if (EhISS(prImposto)) w = TraduzModoISS(w);
  if (prImposto == tiICMS && w == 4) FAplicouAcaoAliqICMS = true;
  return w;
}

TDAOFactory* TOKA_BASE_TPLANOACOESTROCAMGR::RegistroProduto(int prCodProd, const std::string& prCodProdVinc,
                                                            bool prProdVinc, TCADPRO_VINCMGR* prDAOProduto) {
  if (prProdVinc) {
    if (!prDAOProduto) return nullptr;
    // The linked product as the registry names it (its own code in the company's registry).
    const bool wColunaVinc = prDAOProduto->FindField("BDCODPRODVINC") != nullptr;
    const bool wAchou = wColunaVinc ? prDAOProduto->SearchKey("BDCODPRODVINC", {Variant(prCodProdVinc)})
                                    : prDAOProduto->SearchKey("BDCODEMP;BDCODPROD",
                                                              {Variant(FCodEmp), Variant(prCodProdVinc)});
    return wAchou ? prDAOProduto : nullptr;
  }
  if (prCodProd < 1) return nullptr;
  if (!FProdutoConsulta) FProdutoConsulta = TSQLMGR::CreateMgr(this);
  TTextoSQL w("SELECT P.* FROM TCADPRO_VINC P WHERE P.BDCODPROD = ");
  w.Literal(std::to_string(prCodProd)) << " AND P.BDCODEMP = " << FCodEmp;
  FProdutoConsulta->CommandText(w.Texto());
  return FProdutoConsulta->IsEmpty() ? nullptr : FProdutoConsulta;
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::GetAliquota(int prChaveAcoes, Currency prAliqLay, TImpostoTroca prImposto,
                                                    int prCodProd, const std::string& prCodProdVinc, bool prProdVinc,
                                                    TCADPRO_VINCMGR* prDAOProduto, int prNCM, int prFormaTributacao,
                                                    int prCodAtvM) {
  if (prChaveAcoes == 0) return prAliqLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpValor)) PosicionaAcoes(prChaveAcoes, nullptr);
  Currency w = prAliqLay;
  const std::string wPalavra = UpperCase(Palavra(prImposto));
  std::string wAux = UpperCase(PalavraAuxiliar(prImposto));
  const int wModo = GetAcaoAliquota(prImposto);
  if ((FTipoLan == tltEntradas || FTipoLan == tltServRec) && wModo != 2 && wAux != "ICMS" && wAux != "IPI" &&
      wAux != "ICMSST" && wAux != "ICMSSTRET" && wAux != "ICMSEFETIVO" && wAux != "ICMSMONOFASICO")
    wAux += "ENT";

  if (prImposto == tiFCPOP) {
    if (wModo == 1)
      w = Currency();
    else if (wModo == 2)
      w = CampoAcao("BDALIQFCPOP").AsCurrency();
  } else {
    switch (wModo) {
      case 1:
        if (EhISS(prImposto)) {
          TTextoSQL s("SELECT atv.bdALIQATVM FROM TATVMUNICIPAL atv WHERE atv.bdCODATVM = ");
          s << prCodAtvM;
          const auto wLinhas = Conexao().ConsultaSQL(s.Texto());
          if (!wLinhas.empty() && !wLinhas[0][0].IsNull()) w = wLinhas[0][0].AsCurrency();
        } else if (TDAOFactory* r = RegistroProduto(prCodProd, prCodProdVinc, prProdVinc, prDAOProduto)) {
          w = r->FieldByName("BDALIQ" + wAux).AsCurrency();
        }
        break;
      case 2:
        if (FDAONCM && FDAONCM->Localiza(prNCM)) {
          std::string c = "BDALIQ" + wAux;
          if (prImposto == tiPIS || prImposto == tiCofins) c += prFormaTributacao == 2 ? "LR" : "LP";
          w = FDAONCM->FieldByName(c).AsCurrency();
        }
        break;
      case 3: w = Currency(); break;
      case 4:
      case 5: w = CampoAcao("BDALIQ" + wPalavra).AsCurrency(); break;
      default: break;
    }
  }

  if ((prImposto == tiICMS || prImposto == tiFCPOP) && !FZerarFCP) {
    const Currency wFiltro = CampoAcao("BDALIQICMSFIL").AsCurrency();
    const bool wTemFiltro = wFiltro > Currency();
    FZerarFCP = w != prAliqLay && (!wTemFiltro || prAliqLay == wFiltro);
  }
  return w;
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::GetValor(int prChaveAcoes, Currency prValorLay, TImpostoTroca prImposto,
                                                 Currency prAliquota, Currency prBase) {
  if (prChaveAcoes == 0) return prValorLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpValor)) PosicionaAcoes(prChaveAcoes, nullptr);
  const std::string wPalavra = UpperCase(Palavra(prImposto));
  Currency w = prValorLay;
  switch (CampoAcao("BDVALOR" + wPalavra + "ACAO").AsInteger()) {
    case 1: w = Currency(); break;
    case 2:
      if (prAliquota <= Currency()) {
        w = Currency();
      } else if (CampoAcao("BDALIQ" + wPalavra + "ACAO").AsInteger() == 5) {
        // A rate per unit: the stored code, without the ISS translation.
        w = DuasCasasPlano(prBase, prAliquota * Currency(100));
      } else {
        w = DuasCasasPlano(prBase, prAliquota);
      }
      break;
    case 3:
      w = wPalavra == "ICMSMONOFASICO" ? DuasCasasPlano(prBase, prAliquota * Currency(100)) : Currency();
      break;
    default: break;
  }
  if (prImposto == tiFCPOP && !FZerarFCP) FZerarFCP = w != prValorLay;
  if (prImposto == tiICMS && w != prValorLay) FAplicouAcaoValorICMS = true;
  return w;
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::GetBaseCalc(int prChaveAcoes, Currency prBaseLay, TImpostoTroca prImposto,
                                                    TValoresCalcBC* prValores, Currency prAliquota,
                                                    Currency prValorImposto, TDAOFactory* prDAOItem,
                                                    Currency prVlrICMSOriginal, Currency prVlrIPIOriginal,
                                                    TTipoLancTroca prTipoLan) {
  if (prChaveAcoes == 0) return prBaseLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpValor))
    PosicionaAcoes(prChaveAcoes, prDAOItem);
  const std::string wPalavra = UpperCase(Palavra(prImposto));
  const int wModo = CampoAcao("BDBC" + wPalavra + "ACAO").AsInteger();
  Currency wReducao;
  if ((prImposto == tiICMS || prImposto == tiPIS || prImposto == tiCofins || prImposto == tiRETINSS) && wModo != 1)
    wReducao = CampoAcao("BDALIQREDBC" + wPalavra).AsCurrency();
  const bool wReduz = wReducao > Currency();
  if (wReduz) {
    if (prDAOItem)
      if (TField* f = prDAOItem->FindField("BDREDBCICMS")) f->SetAsCurrency(f->AsCurrency() + wReducao);
    if (prValores) prValores->VlrREDBC += wReducao;
  }

  Currency w = prBaseLay;
  switch (wModo) {
    case 1: w = Currency(); break;
    case 2:
      w = Currency();
      if (prAliquota > Currency()) {
        const Currency wValor = GetValor(prChaveAcoes, prValorImposto, prImposto, prAliquota, prBaseLay);
        w = wValor * Currency(100) / prAliquota;  // the base derived back from the value, four decimals
      }
      break;
    case 3:
      // At two decimals, rounded as the stored-entries road writes it (and as the column keeps it),
      // so that a value computed over it is the same on both roads.
      w = TNumeric_KVT::GetArredonda(
          BaseComposta(prChaveAcoes, prImposto, prValores, prDAOItem, prVlrICMSOriginal, prVlrIPIOriginal, prTipoLan),
          2);
      break;
    default: break;
  }
  if (wReduz) w = DuasCasasPlano(w, Currency(100) - wReducao);

  if (prImposto == tiFCPOP && !FZerarFCP) FZerarFCP = w != prBaseLay;
  if (prImposto == tiICMS && w != prBaseLay) FAplicouAcaoBaseICMS = true;
  return w;
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::BaseComposta(int prChaveAcoes, TImpostoTroca prImposto,
                                                     TValoresCalcBC* prValores, TDAOFactory* prDAOItem,
                                                     Currency prVlrICMSOriginal, Currency prVlrIPIOriginal,
                                                     TTipoLancTroca prTipoLan) {
  TOKA_BASE_TSOMABCMGR* wSomas = SomasBC();
  TOKA_BASE_TSUBTRACAOBCMGR* wSubtracoes = SubtracoesBC();
  const std::vector<Variant> wChave = {Variant(FDAOAcoesExistentes->GetCODPLATROCA()), Variant(prChaveAcoes),
                                       Variant(static_cast<int>(prImposto))};
  const bool wSoma = wSomas->SearchKey("BDCODPLATROCA;BDCHAVE;BDCODTPIMP", wChave);
  const bool wSub = wSubtracoes->SearchKey("BDCODPLATROCA;BDCHAVE;BDCODTPIMP", wChave);
  if (!wSoma && !wSub) return Currency();

  auto wMarcado = [](TDAOFactory* prLinha, const std::string& prColuna) {
    TField* f = prLinha->FindField(prColuna);
    return f && UpperCase(Trim(f->AsString())) == "TRUE";
  };
  Currency w;
  if (prValores) {
    for (const auto& p : TValoresCalcBC::Propriedades()) {
      Currency v;
      prValores->GetValor(p.Nome, v);
      if (v == Currency(TValoresCalcBC::NaoInformado)) continue;
      const std::string wSufixo = UpperCase(std::string(p.Nome.substr(3)));
      if (wSoma) {
        const std::string c = "BDSOMA" + wSufixo;
        if (wMarcado(wSomas, c) || (c == "BDSOMADESC" && wMarcado(wSomas, "BDSOMADESCONTO"))) w += v;
      }
      if (wSub) {
        const std::string c = "BDSUB" + wSufixo;
        if (wMarcado(wSubtracoes, c) || (c == "BDSUBDESC" && wMarcado(wSubtracoes, "BDSUBDESCONTO"))) {
          if (c == "BDSUBREDBC")
            w = w * (Currency(100) - v) / Currency(100);
          else
            w -= v;
        }
      }
    }
  }
  // The original amounts and the line's quantity count once, whatever amounts were visited.
  if (wSoma) {
    if (prTipoLan == tltEntradas) {
      if (wMarcado(wSomas, "BDSOMAICMSORIGINAL")) w += prVlrICMSOriginal;
      if (wMarcado(wSomas, "BDSOMAIPIORIGINAL")) w += prVlrIPIOriginal;
    }
    if (prDAOItem && (prTipoLan == tltAmbos || prTipoLan == tltEntradas) && wMarcado(wSomas, "BDSOMAQTD"))
      w += TDAOFactory::CampoMoeda(prDAOItem, "BDQTDITEM");
  }
  if (wSub && prTipoLan == tltEntradas) {
    if (wMarcado(wSubtracoes, "BDSUBICMSORIGINAL")) w -= prVlrICMSOriginal;
    if (wMarcado(wSubtracoes, "BDSUBIPIORIGINAL")) w -= prVlrIPIOriginal;
  }
  return w < Currency() ? Currency() : w;
}

// ---- CST, natures and codes

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetCST(int prChaveAcoes, int prCSTLay, TImpostoTroca prImposto,
                                              TTipoLancTroca prTipoLan, int prCodProd,
                                              const std::string& prCodProdVinc, bool prProdVinc,
                                              TCADPRO_VINCMGR* prDAOProduto, int prNCM, int prTipoServico) {
  if (prImposto == tiICMSST || prChaveAcoes == 0) return NuloSeZero(prCSTLay);
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpCST)) PosicionaAcoes(prChaveAcoes, nullptr);
  const std::string wAux = UpperCase(PalavraAuxiliar(prImposto));
  std::string wLado;
  switch (prTipoLan) {
    case tltEntradas: wLado = "ENT"; break;
    case tltSaidas:
    case tltRedZ: wLado = "SAI"; break;
    case tltServicos: wLado = prTipoServico != 0 ? "ENT" : "SAI"; break;
    default: break;
  }
  int w = prCSTLay;
  const int wModo = CampoAcao("BDCST" + UpperCase(Palavra(prImposto)) + "ACAO").AsInteger();
  switch (wModo) {
    case 1:
      if (prImposto != tiICMS && wLado.empty()) break;
      if (TDAOFactory* r = RegistroProduto(prCodProd, prCodProdVinc, prProdVinc, prDAOProduto))
        w = r->FieldByName(prImposto == tiICMS ? std::string("BDCODCSTICMS") : "BDCODCST" + wAux + wLado).AsInteger();
      break;
    case 2:
      if (prImposto != tiICMS && wLado.empty()) break;
      if (FDAONCM && FDAONCM->Localiza(prNCM))
        w = FDAONCM->FieldByName(prImposto == tiICMS ? std::string("BDCODCSTICMS") : "BDCODCST" + wAux + wLado)
                .AsInteger();
      break;
    case 3: w = 0; break;
    case 4:
      if (!wLado.empty()) w = CampoAcao("BDCODCST" + wAux + wLado + "ACAO").AsInteger();
      break;
    default: break;
  }
  if (prImposto == tiICMS && !FZerarFCP) {
    int wFiltro = 0;
    if (CampoAcao("BDCODCSTICMSENTFIL").AsInteger() > 0) wFiltro = CampoAcao("BDCODCSTICMSENTFIL").AsInteger();
    if (CampoAcao("BDCODCSTICMSSAIFIL").AsInteger() > 0) wFiltro = CampoAcao("BDCODCSTICMSSAIFIL").AsInteger();
    FZerarFCP = w != prCSTLay && (wFiltro == 0 || wFiltro == prCSTLay);
  }
  return NuloSeZero(w);
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetImpPorQuantidade(int prChaveAcoes, TImpostoTroca prImposto,
                                                        TDAOFactory* prDAOProduto) {
  const bool wPadrao = prDAOProduto && prDAOProduto->FieldByName("BDPISCOFQTD").AsBoolean();
  if (prChaveAcoes == 0) return wPadrao;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave))
    PosicionaAcoes(prChaveAcoes, prDAOProduto);
  const int wModo = GetAcaoAliquota(prImposto);
  return wModo == 0 ? wPadrao : wModo == 5;
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetZerar(int prChaveAcoes) {
  if (prChaveAcoes == 0) return false;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  return UpperCase(Trim(CampoAcao("BDZERARVLR").AsString())) == "TRUE";
}

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetNatureza(int prChaveAcoes, int prNaturezaLay, const std::string& prDebCred,
                                                   TImpostoTroca prImposto) {
  if (prChaveAcoes == 0 || (prImposto != tiPIS && prImposto != tiCofins)) return NuloSeZero(prNaturezaLay);
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  const bool wCredito = UpperCase(Trim(prDebCred)) == "C";
  const std::string wPalavra = UpperCase(Palavra(prImposto));
  const std::string wAux = UpperCase(PalavraAuxiliar(prImposto));
  const std::string wModo = std::string("BDNAT") + (wCredito ? "CRE" : "REC") + wPalavra + "ACAO";
  const std::string wCodigo = std::string("BDCODNAT") + (wCredito ? "BC" : "REC") + wAux + "ACAO";
  int w = prNaturezaLay;
  switch (CampoAcao(wModo).AsInteger()) {
    case 1: w = 0; break;
    case 2: w = CampoAcao(wCodigo).AsInteger(); break;
    default: break;
  }
  return NuloSeZero(w);
}

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetCodNatLANCACAO(int prChaveAcoes, int prCodNatLay) {
  int w = prCodNatLay;
  if (prChaveAcoes != 0) {
    if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave))
      PosicionaAcoes(prChaveAcoes, nullptr);
    if (CampoAcao("BDCODNATLANCACAO").AsInteger() > 0) w = CampoAcao("BDCODNATLANCACAO").AsInteger();
  }
  return NuloSeZero(w);
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_ {

// The row's column when positive, else the line's value.
int PositivoOuLay(TField& prCampo, int prLay) { return prCampo.AsInteger() > 0 ? prCampo.AsInteger() : prLay; }

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_

int TOKA_BASE_TPLANOACOESTROCAMGR::GetCodNatFrete(int prChaveAcoes, int prCodNatFreteLay) {
  if (prChaveAcoes == 0) return prCodNatFreteLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  return PositivoOuLay(CampoAcao("BDCODNATFLANCACAO"), prCodNatFreteLay);
}

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetCodNatRend(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto,
                                                     TDateTime prData) {
  if (prChaveAcoes == 0) return NuloSeZero(prCodLay);
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  const std::string wPalavra = UpperCase(Palavra(prImposto));
  int w = prCodLay;
  switch (CampoAcao("BDCODNATREND" + wPalavra + "ACAO").AsInteger()) {
    case 1: w = 0; break;
    case 2: {
      bool wForaDoPrazo = false;
      if (prData != TDateTime()) {
        TField& wIni = CampoAcao("BDDATAINI" + wPalavra);
        TField& wFim = CampoAcao("BDDATAFIM" + wPalavra);
        wForaDoPrazo = (!wIni.IsNull() && wIni.AsDateTime() > prData) || (!wFim.IsNull() && wFim.AsDateTime() < prData);
      }
      if (!wForaDoPrazo) w = CampoAcao("BDCODNATREND" + wPalavra).AsInteger();
      break;
    }
    default: break;
  }
  return NuloSeZero(w);
}

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetCodReceita(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto) {
  if (prChaveAcoes == 0) return NuloSeZero(prCodLay);
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  const std::string wPalavra = UpperCase(Palavra(prImposto));
  int w = prCodLay;
  switch (CampoAcao("BDCODREC" + wPalavra + "ACAO").AsInteger()) {
    case 1: w = 0; break;
    case 2: w = CampoAcao("BDCODREC" + wPalavra).AsInteger(); break;
    default: break;
  }
  return NuloSeZero(w);
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetCampoRet(int prChaveAcoes, const std::string& prCampo, int prValorPadrao) {
  if (prChaveAcoes == 0) return prValorPadrao;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  TField& f = CampoAcao(prCampo);
  if (f.IsNull()) return prValorPadrao;
  int w = prValorPadrao;
  if (prCampo == "BDRETCODIND_NAT_RET")
    w = f.AsInteger();
  else if (f.AsInteger() == 1)
    w = 0;
  else if (f.AsInteger() == 2)
    w = 1;
  return w < 0 ? prValorPadrao : w;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetCondPgto(int prChaveAcoes, int prCondPgtoLay) {
  if (prChaveAcoes == 0) return prCondPgtoLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  TField& f = CampoAcao("BDCONDPGTOACAO");
  if (f.IsNull() || f.AsInteger() < 0 || f.AsInteger() == prCondPgtoLay) return prCondPgtoLay;
  return f.AsInteger();
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetSerie(int prChaveAcoes, const std::string& prSerieLay) {
  if (prChaveAcoes == 0) return prSerieLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  const std::string w = CampoAcao("BDSERIELANCACAO").AsString();
  return Trim(w).empty() ? prSerieLay : w;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetIndicadorFrete(int prChaveAcoes, int prIndFreteLay) {
  if (prChaveAcoes == 0) return prIndFreteLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  return PositivoOuLay(CampoAcao("BDORDEMFRETELANCACAO"), prIndFreteLay);
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetIndicadorFreteC100(int prChaveAcoes, int prIndFreteLay) {
  if (prChaveAcoes == 0) return prIndFreteLay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  return PositivoOuLay(CampoAcao("BDORDEMFRETELANC100"), prIndFreteLay);
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetNaturezaDevolucao(int prCodNat) {
  static constexpr int cCFOPsDevolucao[] = {1201, 2201, 1202, 2202, 1203, 2203, 1204, 2204, 1410,
                                            1411, 2410, 2411, 1414, 1415, 2414, 2415, 1949, 2949};
  const std::string wTexto = std::to_string(prCodNat);
  if (wTexto.size() < 4) return false;
  const int wCFOP = std::stoi(wTexto.substr(0, 4));
  bool wNaLista = false;
  for (int c : cCFOPsDevolucao) wNaLista = wNaLista || c == wCFOP;
  if (!wNaLista) return false;
  TTextoSQL w("select BDDEVOL from OKA_BASE_TNATOP where BDCODNAT = ");
  w << prCodNat;
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  return !wLinhas.empty() && !wLinhas[0][0].IsNull() && wLinhas[0][0].AsBoolean();
}

// ---- adjustment records

std::string TOKA_BASE_TPLANOACOESTROCAMGR::AjusteTexto(int prChaveAcoes, const char* prColuna, bool prInsert,
                                                       bool prCodigo, bool prAspas) {
  if (prChaveAcoes == 0) return {};
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  TField& f = CampoAcao(prColuna);
  std::string wValor;
  if (prCodigo) {
    if (f.AsInteger() > 0) wValor = std::to_string(f.AsInteger());
  } else if (!f.AsString().empty()) {
    wValor = prInsert || prAspas ? QuotedStr(f.AsString()) : f.AsString();
  }
  if (!prInsert) return wValor;
  return "cast(" + (wValor.empty() ? std::string("null") : wValor) + (prCodigo ? " as integer)" : " as VARCHAR(255))");
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::AjusteBooleano(int prChaveAcoes, const char* prColuna) {
  if (prChaveAcoes == 0) return false;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave)) PosicionaAcoes(prChaveAcoes, nullptr);
  return CampoAcao(prColuna).AsBoolean();
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetCODAJUC197(int prChaveAcoes, bool prInsert) {
  return AjusteTexto(prChaveAcoes, "BDCODAJUC197", prInsert, true, false);
}
std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetCODAJUC597(int prChaveAcoes, bool prInsert) {
  return AjusteTexto(prChaveAcoes, "BDCODAJUC597", prInsert, true, false);
}
std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetCODOBSC195(int prChaveAcoes, bool prInsert) {
  return AjusteTexto(prChaveAcoes, "BDCODOBSC195", prInsert, true, false);
}
std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetCODOBSC595(int prChaveAcoes, bool prInsert) {
  return AjusteTexto(prChaveAcoes, "BDCODOBSC595", prInsert, true, false);
}
std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetDESCCOMPLC197(int prChaveAcoes, bool prInsert) {
  return AjusteTexto(prChaveAcoes, "BDDESCCOMPLC197", prInsert, false, true);
}
std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetDESCCOMPLC597(int prChaveAcoes, bool prInsert) {
  return AjusteTexto(prChaveAcoes, "BDDESCCOMPLC597", prInsert, false, false);
}
int TOKA_BASE_TPLANOACOESTROCAMGR::GetCODAJUD197(int prChaveAcoes) {
  const std::string w = AjusteTexto(prChaveAcoes, "BDCODAJUD197", false, true, false);
  return w.empty() ? 0 : std::stoi(w);
}
int TOKA_BASE_TPLANOACOESTROCAMGR::GetCODOBSD195(int prChaveAcoes) {
  const std::string w = AjusteTexto(prChaveAcoes, "BDCODOBSD195", false, true, false);
  return w.empty() ? 0 : std::stoi(w);
}
std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetDESCCOMPLD197(int prChaveAcoes) {
  return AjusteTexto(prChaveAcoes, "BDDESCCOMPLD197", false, false, false);
}
bool TOKA_BASE_TPLANOACOESTROCAMGR::GetBENEFICIO(int prChaveAcoes, bool) {
  return AjusteBooleano(prChaveAcoes, "BDBENEFICIO");
}
bool TOKA_BASE_TPLANOACOESTROCAMGR::GetBENEFICIOC597(int prChaveAcoes, bool) {
  return AjusteBooleano(prChaveAcoes, "BDBENEFICIOC597");
}
bool TOKA_BASE_TPLANOACOESTROCAMGR::GetBENEFICIOD197(int prChaveAcoes, bool) {
  return AjusteBooleano(prChaveAcoes, "BDBENEFICIOD197");
}

// ---- installments, rural producer and retained ICMS

namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_ {

// The import session of a document header: its staged row's, else its manager's (0: none).
int SessaoDoLancamento(TDAOFactory* prLanc) {
  TField* f = prLanc->FindField("BDSESSAO");
  if (f && !f->IsNull()) return f->AsInteger();
  return prLanc->GetSessaoImp();
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_

int TOKA_BASE_TPLANOACOESTROCAMGR::GetCODIGOPLA(int prChaveAcoes, int prCODIGOPLALay, TDAOFactory* prDaoLanc) {
  if (prChaveAcoes == 0) return prCODIGOPLALay;
  if (PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave))
    PosicionaAcoes(prChaveAcoes, prDaoLanc);
  const int wPlano = CampoAcao("BDCODIGOPLAACAO").AsInteger();
  if (wPlano == prCODIGOPLALay) return prCODIGOPLALay;
  if (!prDaoLanc) return wPlano;
  const std::string wClasse = UpperCase(prDaoLanc->ClassName());
  const char* wAgregado = wClasse == "TLANCAMENTOENTRADAMGR"   ? "TMovParEntMGR"
                          : wClasse == "TLANCAMENTOSAIDAMGR"   ? "TMovParSaiMGR"
                          : wClasse == "TLANCAMENTOSERVICOMGR" ? "TMovParSerMGR"
                                                               : nullptr;
  TDAOFactory* wParcelas = wAgregado ? prDaoLanc->GetAggregate(wAgregado) : nullptr;
  if (!wParcelas) return wPlano;
  const int wEmp = TDAOFactory::CampoInteiro(prDaoLanc, "BDCODEMP");
  const int wChave = TDAOFactory::CampoInteiro(prDaoLanc, "BDCHAVE");
  // Only the document's own installments of its import session: never stored rows or another
  // session's.
  const int wSessao = SessaoDoLancamento(prDaoLanc);
  const bool wPorSessao = wSessao > 0 && wParcelas->FindField("BDSESSAO");
  auto wDoLancamento = [&] {
    return wParcelas->FieldByName("BDCODEMP").AsInteger() == wEmp &&
           wParcelas->FieldByName("BDCHAVE").AsInteger() == wChave &&
           (!wPorSessao || wParcelas->FieldByName("BDSESSAO").AsInteger() == wSessao);
  };
  bool wTem = false;
  for (wParcelas->First(); !wParcelas->Eof() && !wTem; wParcelas->Next()) wTem = wDoLancamento();
  if (!wTem) return wPlano;
  if (CampoAcao("BDMANTERPARCELASACAO").AsBoolean()) return prCODIGOPLALay;
  wParcelas->First();
  while (!wParcelas->Eof()) {
    if (wDoLancamento())
      wParcelas->Delete();
    else
      wParcelas->Next();
  }
  return wPlano;
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_ {

// The rural-producer contributions a plan row sets: its mode column, its rate column and the
// value and rate columns of the entry's or the exit's row.
struct TContribuicaoRural {
  const char* Modo;
  const char* Aliquota;
  const char* ValorEnt;
  const char* AliqEnt;
  const char* ValorSai;
  const char* AliqSai;
};

constexpr TContribuicaoRural cContribuicoesRurais[] = {
    {"BDALIQFUNRURAL", "BDALIQFUNRURALACAO", "BDVLRFUNRURAL", "BDALIQFUNRURAL", "BDVLRFUNRURAL", "BDALIQFUNRURAL"},
    {"BDALIQFPAS", "BDALIQFPASACAO", "BDVLRFPAS", "BDALIQFPAS", "BDVLRSENAR", "BDALIQSENAR"},
    {"BDALIQGILRAT", "BDALIQGILRATACAO", "BDVLRGILRAT", "BDALIQGILRAT", "BDVLRGILRAT", "BDALIQGILRAT"},
};

// Tax classes of a company whose exits bear the rural-producer contributions.
bool ClasseProdutorRural(int prClasse) { return prClasse == 6 || prClasse == 7 || prClasse == 21 || prClasse == 22; }

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRResolvedores_

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosFunRural(TDAOFactory* prLanc, TDAOFactory* prProd, int prChaveAcoes) {
  if (!prLanc || !FDAOAcoesExistentes) return;
  if (FFiltrosTelaTroca && !TFiltrosTelaTroca::Marcada(FFiltrosTelaTroca->EditckFunrural())) return;
  if (prChaveAcoes > 0 && PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave))
    PosicionaAcoes(prChaveAcoes, prLanc);
  auto wPositivo = [&](const char* c) { return CampoAcao(c).AsCurrency() > Currency(); };
  const bool wTemAliquota =
      wPositivo("BDALIQFUNRURALACAO") || wPositivo("BDALIQFPASACAO") || wPositivo("BDALIQGILRATACAO");
  TField& wAquisicao = CampoAcao("BDCODAQUIRURACAO");
  const bool wTemAquisicao = !wAquisicao.IsNull() && wAquisicao.AsInteger() >= 0;
  const int wEmp = TDAOFactory::CampoInteiro(prLanc, "BDCODEMP");
  const int wChave = TDAOFactory::CampoInteiro(prLanc, "BDCHAVE");
  const Currency wBase = TDAOFactory::CampoMoeda(prLanc, "BDVALORNOTA") + TDAOFactory::CampoMoeda(prProd, "BDVLRITEM");
  // Edits the document's row, or appends one; false when the row is not to be touched.
  auto wAbre = [&](TDAOFactory* prRural, bool prAcrescenta) {
    if (prRural->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)})) {
      if (CampoAcao("BDATLNFCOMFUNRURACAO").AsBoolean()) return false;
      prRural->Edit();
      return true;
    }
    if (!prAcrescenta) return false;
    prRural->Append();
    prRural->FieldByName("BDCODEMP").SetAsInteger(wEmp);
    prRural->FieldByName("BDCHAVE").SetAsInteger(wChave);
    return true;
  };
  auto wContribuicoes = [&](TDAOFactory* prRural, bool prEntrada) {
    for (const auto& c : cContribuicoesRurais) {
      const int wModo = CampoAcao(c.Modo).AsInteger();
      const Currency wAliq = CampoAcao(c.Aliquota).AsCurrency();
      TField& wValor = prRural->FieldByName(prEntrada ? c.ValorEnt : c.ValorSai);
      TField& wAliqRural = prRural->FieldByName(prEntrada ? c.AliqEnt : c.AliqSai);
      if (wModo == 1) {
        wValor.SetAsCurrency(Currency());
        wAliqRural.SetAsCurrency(Currency());
      } else if (wModo == 2 && wAliq > Currency()) {
        wValor.SetAsCurrency(TOKA_EMP_TMOVFUNRURALPADRAO::ValorTruncado(wBase, wAliq));
        wAliqRural.SetAsCurrency(wAliq);
      }
    }
  };

  auto* wEntrada = dynamic_cast<TLancamentoEntradaMGR*>(prLanc);
  if ((wTemAliquota || wTemAquisicao) && wEntrada) {
    TDAOFactory* wRural = wEntrada->GetOKA_EMP_TMOVENTFUNRURAL();
    if (!wRural || !wAbre(wRural, CampoAcao("BDPRURALTER").AsBoolean())) return;
    wContribuicoes(wRural, true);
    if (wTemAquisicao) wRural->FieldByName("BDCODAQUIRUR").SetAsInteger(wAquisicao.AsInteger());
    wRural->Post();
    return;
  }

  auto* wSaida = dynamic_cast<TLancamentoSaidaMGR*>(prLanc);
  if (!wSaida) return;
  TField& wIndicador = CampoAcao("BDORDEMINDCOM");
  const bool wTemIndicador = !wIndicador.IsNull() && wIndicador.AsInteger() >= 0;
  if (!wTemAliquota && !wTemIndicador) return;
  TDAOFactory* wRural = wSaida->GetImportacaoOKA_EMP_TMOVSAIFUNRURAL()
                            ? wSaida->GetImportacaoOKA_EMP_TMOVSAIFUNRURAL()->GetDAOOKA_EMP_TMOVSAIFUNRURAL()
                            : wSaida->GetOKA_EMP_TMOVSAIFUNRURAL();
  if (!wRural) return;
  // The tax class is the company's (the seller of the rural production).
  TTextoSQL s("select BDCODCLATRI from TEMPRESAS where BDCODEMP = ");
  s << wEmp;
  const auto wClasse = Conexao().ConsultaSQL(s.Texto());
  if (wClasse.empty() || wClasse[0][0].IsNull() || !ClasseProdutorRural(wClasse[0][0].AsInteger())) return;
  if (!wAbre(wRural, true)) return;
  wContribuicoes(wRural, false);
  if (wTemIndicador) {
    wRural->FieldByName("BDORDEMINDCOM").SetAsInteger(wIndicador.AsInteger());
    if (TField* f = wRural->FindField("BDCODDESCINFCOM")) f->SetAsString(CampoAcao("BDCODDESCINFCOM").AsString());
  }
  if (TField* f = wRural->FindField("BDSESSAO"))
    if (SessaoDoLancamento(prLanc) > 0) f->SetAsInteger(SessaoDoLancamento(prLanc));
  wRural->Post();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SetDadosImpSP(TDAOFactory* prItem, int prChaveAcoes) {
  if (!prItem || !FDAOAcoesExistentes) return;
  if (FFiltrosTelaTroca && !TFiltrosTelaTroca::Marcada(FFiltrosTelaTroca->EditckICMSST())) return;
  if (prChaveAcoes > 0 && PrecisaPosicionar(FDAOAcoesExistentes, FCodPlaTroca, prChaveAcoes, rpChave))
    PosicionaAcoes(prChaveAcoes, prItem);
  if (CampoAcao("BDVALORICMSSTACAO").AsInteger() != 3) return;
  TDAOFactory* wRetido = prItem->GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR");
  if (!wRetido || wRetido->IsEmpty() || wRetido->Eof()) return;
  wRetido->Edit();
  wRetido->FieldByName("BDIMPSUBSTITUTO").SetAsCurrency(Currency());
  wRetido->FieldByName("BDIMPSUBSTITUIDO").SetAsCurrency(Currency());
  wRetido->Post();
}

}  // namespace escrita
