#include "entries/installments/uMovParPgtoDBMGR.h"

#include <algorithm>

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TMovParPgtoMGR::Inicializa() {
  TMovParPgto::Inicializa();
  FCODEMP_MGR = Variant();
  FNUMDOCINI_MGR = "0";
  FCHAVE_MGR = Variant();
  FCODTER_MGR = 0;
  FTIPOMOVIMENTO_MGR = tmTodos;
  FTIPOMOVIMENTOPAGAMENTO_MGR = tmpNenhum;
  FContas = nullptr;
  FChave = 0;
  FOrdemPar = 0;
  FOrdemPgto = 0;
  FNrDoc = Variant("0");
  FIsPagamento = false;
  FIsRecebimento = false;
  return true;
}

std::string TMovParPgtoMGR::GetNomeProcesso() { return std::string(); }

namespace movparpgto_kinds {

template <class T>
T* CriaPagamentos(TComponent* prOwner, const std::string& prTabela, const std::string& prProcesso, bool prCad,
                  bool prMemory, bool prIntegracao) {
  TLigacaoTabela wLigacao = LigacaoTabela(prTabela, prCad);
  if (prMemory) {
    wLigacao.TypePost = tpMemory;
    wLigacao.OrderField = "bdCODPGTOPAR";
  } else if (prIntegracao) {
    wLigacao.TypePost = tpIntegracao;
    wLigacao.OrderField = "bdCODPGTOPAR";
  }
  auto* w = CriaMgrTabela<T>(prOwner, wLigacao);
  w->SetProcessoBloqueioLanc(prProcesso);
  return w;
}

}  // namespace movparpgto_kinds

TMovParPgtoDemDocMGR* TMovParPgtoDemDocMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                      bool prIntegracao) {
  const std::string wTabela = "OKA_EMP_TMOVF100PARPGTO";
  auto* w = movparpgto_kinds::CriaPagamentos<TMovParPgtoDemDocMGR>(prOwner, wTabela, "frLancamentoDemaisDocumentos",
                                                                   prCad, prMemory, prIntegracao);
  if (prIntegracao && !prMemory)
    w->CommandText("        SELECT " + wTabela +
                   ".*, Cast(null as VarChar(10)) as bdAPELIDOCONTA, Cast(null as VarChar(100)) as BDNOMCTA, "
                   "Cast(null as VarChar(20)) as BDAPECTA, cast(null as integer) as BDNUMDOCINI, "
                   "cast(null as varchar(60)) as BDDUPLICATAPAR, cast(null as varchar(15)) as BDPROMISSPAR, "
                   "cast(null as varchar(15)) as BDRECIBOPAR, cast(null as varchar(100)) as BDNOMETER, "
                   "cast(null as integer) as BDCODTER, cast(null as integer) as BDIND_OPER, "
                   "cast(null as integer) as BDCODTIPODOC, cast(null as integer) as BDIDPULVO, "
                   "cast(null as varchar(5)) as BDESPECIE FROM " +
                   wTabela + " where bdCODEMP is null ");
  return w;
}

std::string TMovParPgtoDemDocMGR::GetNomeProcesso() { return "Pagamento de demais documentos"; }

bool TMovParPgtoDemDocMGR::Inicializa() {
  TMovParPgtoMGR::Inicializa();
  FIND_OPER = 0;
  FCODTIPODOC = 0;
  FNAOCONTABILIZA = false;
  return true;
}

TTipoBaixaParcela TipoBaixaDoCodigo(int prCodigo) {
  switch (prCodigo) {
    case 0:
    case 1: return tbpPagamento_Recebimento;
    case 2: return tbpDesconto;
    case 3: return tbpMulta;
    case 4: return tbpJuros;
    case 5: return tbpOutros;
    case 6: return tbpCustasCartorio;
    case 7: return tbpPercas;
    default: return tbpNenhum;
  }
}

int CodigoDoTipoBaixa(TTipoBaixaParcela prTipo) {
  switch (prTipo) {
    case tbpPagamento_Recebimento: return 1;
    case tbpDesconto: return 2;
    case tbpMulta: return 3;
    case tbpJuros: return 4;
    case tbpOutros: return 5;
    case tbpCustasCartorio: return 6;
    case tbpPercas: return 7;
    default: return 0;
  }
}

TTabelasBaixa GetTabelasBaixa(TTipoMovimento prTipo, std::string_view prClasse) {
  const TTabelasBaixa wEnt{"OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS",
                           "TOL_OKA_EMP_TMOVENTPARPGTO"};
  const TTabelasBaixa wSai{"OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS",
                           "TOL_OKA_EMP_TMOVSAIPARPGTO"};
  const TTabelasBaixa wSer{"OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS",
                           "TOL_OKA_EMP_TMOVSERPARPGTO"};
  TTabelasBaixa wDem{"OKA_EMP_TMOVF100PAR", "OKA_EMP_TMOVF100PARPGTO", "", "", "TOL_OKA_EMP_TMOVF100PARPGTO"};
  switch (prTipo) {
    case tmEntradas: return wEnt;
    case tmSaidas: return wSai;
    case tmEntradasEstaduais:
    case tmServicoEmitidos:
    case tmServicoRecebidos: return wSer;
    case tmDemDocOpAqui:
    case tmDemDocOpRec: wDem.Lancamento = "OKA_EMP_TMOVDEMAISDOC_F100"; return wDem;
    case tmDemDoc: return wDem;
    default: break;
  }
  if (prClasse == "TMovParPgtoEntMGR") return wEnt;
  if (prClasse == "TMovParPgtoSaiMGR") return wSai;
  if (prClasse == "TMovParPgtoSerMGR") return wSer;
  return wDem;
}

TTipoMovimento TipoMovimentoDoTipoMov(int prTipoMov) {
  switch (prTipoMov) {
    case 0: return tmEntradas;
    case 1: return tmSaidas;
    case 2: return tmServicoEmitidos;
    case 3: return tmServicoRecebidos;
    case 4: return tmDemDocOpAqui;
    case 5: return tmDemDocOpRec;
    default: return tmTodos;
  }
}

int GetTipoMovBaixa(TTipoMovimento prTipo, int prTipLan, int prIndOper) {
  switch (prTipo) {
    case tmEntradas: return 0;
    case tmSaidas: return 1;
    case tmServicoEmitidos: return 2;
    case tmServicoRecebidos: return 3;
    case tmEntradasEstaduais: return prTipLan == 0 ? 2 : 3;
    case tmDemDocOpAqui: return 4;
    case tmDemDocOpRec: return 5;
    case tmDemDoc: return prIndOper == 1 ? 4 : 5;
    default: return -1;
  }
}

bool TipoMovEhPagamento(int prTipoMov) { return prTipoMov == 0 || prTipoMov == 3 || prTipoMov == 4; }


TMovParPgtoEntMGR* TMovParPgtoEntMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movparpgto_kinds::CriaPagamentos<TMovParPgtoEntMGR>(prOwner, "OKA_EMP_TMOVENTPARPGTO", "frLancamentoEntrada",
                                                             prCad, prMemory, prIntegracao);
}
std::string TMovParPgtoEntMGR::GetNomeProcesso() { return "Pagamento de entrada"; }

TMovParPgtoSaiMGR* TMovParPgtoSaiMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movparpgto_kinds::CriaPagamentos<TMovParPgtoSaiMGR>(prOwner, "OKA_EMP_TMOVSAIPARPGTO", "frLancamentoSaida",
                                                             prCad, prMemory, prIntegracao);
}
std::string TMovParPgtoSaiMGR::GetNomeProcesso() { return "Pagamento de saída"; }

TMovParPgtoSerMGR* TMovParPgtoSerMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movparpgto_kinds::CriaPagamentos<TMovParPgtoSerMGR>(prOwner, "OKA_EMP_TMOVSERPARPGTO", "frLancamentoServico",
                                                             prCad, prMemory, prIntegracao);
}
std::string TMovParPgtoSerMGR::GetNomeProcesso() { return "Pagamento de serviço"; }

void TMovParPgtoSerMGR::GerarPagamentoBaixa(const TDadosBaixaParcelamento& prDados) {
  throw Exception("Baixa da parcela " + std::to_string(prDados.OrdemPar) +
                  " não gerada: o pagamento de parcelas de serviço ainda não está disponível.");
}

// ---- queries ------------------------------------------------------------------------------------

void TMovParPgtoMGR::SelectConsultaBaixaParcelas(int prCodEmp, int prChave, int prOrdemPar) {
  CommandText("        SELECT * FROM " + GetTabelas().Pagamento + " WHERE BDCODEMP = " + std::to_string(prCodEmp) +
              " AND BDCHAVE    = " + std::to_string(prChave) + " AND BDORDEMPAR = " + std::to_string(prOrdemPar) +
              " ORDER BY BDCODPGTOPAR ");
}

std::string TMovParPgtoMGR::GetSqlTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar) {
  return "select sum(bdVALORPGTOPAR) from  " + GetTabelas().Pagamento + " where bdCodEmp = " +
         std::to_string(prCodEmp) + " and bdchave = " + std::to_string(prChave) +
         " and bdOrdemPar = " + std::to_string(prOrdemPar) + " and bdcodtipobaixa = 1";
}

Currency TMovParPgtoMGR::GetTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar) {
  Variant w = Conexao().ValorSQL(GetSqlTotalPagoParcela(prCodEmp, prChave, prOrdemPar));
  return w.IsNull() ? Currency() : Currency::Parse(w.AsString());
}

std::string TMovParPgtoMGR::GetSqlProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere) {
  std::string wCond;
  if (!prCodEmp.IsNull()) wCond = "bdcodemp = " + std::to_string(prCodEmp.AsInteger());
  if (!prWhere.Vazio()) wCond += (wCond.empty() ? " " : " and ") + prWhere.Texto() + " ";
  return "select bdcodemp, bdchave, bdordempar, bdcodpgtopar, bddatapgtopar from " + GetTabelas().Pagamento + " " +
         (wCond.empty() ? std::string() : "where " + wCond + " ") + "order by bdcodemp, bdchave, bdordempar ";
}

void TMovParPgtoMGR::SetDAOProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere) {
  FDAOProvPgtoExistentes.reset();
  FCODEMP_MGR = prCodEmp;
  const std::string wTabela = GetTabelas().Pagamento;
  FDAOProvPgtoExistentes.reset(TDAOFactory::CriaDAO<TMovParPgtoMGR>(nullptr, "dmYKEmpresaConsulta", "tb" + wTabela,
                                                                    wTabela, 0, tpTable, ""));
  FDAOProvPgtoExistentes->SetConexao(&Conexao());
  FDAOProvPgtoExistentes->CommandText(GetSqlProvPgtoExistentes(prCodEmp, prWhere));
}

std::unique_ptr<TPisCofinsLP> TMovParPgtoMGR::GetValorPisCofinsLp(int prCodEmp, int prChave, Currency prValor) {
  auto w = std::make_unique<TPisCofinsLP>();
  const TTabelasBaixa t = GetTabelas();
  const std::string wEmp = std::to_string(prCodEmp), wChave = std::to_string(prChave);
  Variant wTotalPar = Conexao().ValorSQL("select sum(BDVALORPAR) from " + t.Parcela + " where BDCODEMP = " + wEmp +
                                         " and BDCHAVE = " + wChave);
  const Currency wTotal = wTotalPar.IsNull() ? Currency() : Currency::Parse(wTotalPar.AsString());
  if (wTotal == Currency()) return w;  // no installments: nothing falls due
  const std::string wFonte =
      t.Itens.empty()
          ? "select sum(BDVLR_PIS), sum(BDVLR_COFINS) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + wEmp +
                " and BDCHAVE = " + wChave
          : "select sum(BDVLRPIS), sum(BDVLRCOFINS) from " + t.Itens + " where BDCODEMP = " + wEmp +
                " and BDCHAVE = " + wChave;
  auto wSomas = Conexao().ConsultaSQL(wFonte);
  if (wSomas.empty()) return w;
  auto wValor = [](const Variant& v) { return v.IsNull() ? Currency() : Currency::Parse(v.AsString()); };
  // (value / installments' total) x tax, at four places
  w->ValorPisLp = RoundCurrency((prValor * wValor(wSomas[0][0])) / wTotal, 4);
  w->ValorCofinsLp = RoundCurrency((prValor * wValor(wSomas[0][1])) / wTotal, 4);
  return w;
}

bool TMovParPgtoMGR::GetParcelaTemBaixa(int prCodEmp, int prChave, int prOrdemPar) {
  return !Conexao()
              .ConsultaSQL("SELECT BDCODPGTOPAR FROM " + GetTabelas().Pagamento + " WHERE BDCODEMP = " +
                           std::to_string(prCodEmp) + " AND BDCHAVE = " + std::to_string(prChave) +
                           " AND BDORDEMPAR = " + std::to_string(prOrdemPar))
              .empty();
}

void TMovParPgtoMGR::SetDadosTMP_TBAIXAPARC(const std::vector<std::string>& prListaNodos) {
  auto wInteiro = [](const std::string& prParte, int& prValor) { return TryStrToInt(Trim(prParte), prValor); };
  std::vector<std::string> wScript{"delete from TMP_TBAIXAPARC;"};
  for (const std::string& wNodo : prListaNodos) {
    std::vector<std::string> wPartes{""};
    for (char c : wNodo) {
      if (c == '.')
        wPartes.emplace_back();
      else
        wPartes.back() += c;
    }
    if (wPartes.size() != 8) continue;  // exactly seven points
    int wEmp = 0, wTipoMov = 0, wChave = 0, wOrdem = 0, wTipoLan = 0;
    if (!wInteiro(wPartes[0], wEmp) || !wInteiro(wPartes[1], wTipoMov) || !wInteiro(wPartes[4], wChave) ||
        !wInteiro(wPartes[5], wOrdem) || !wInteiro(wPartes[6], wTipoLan))
      continue;  // an identifier that is not made of numbers is not one of ours
    std::string wInsert = "INSERT INTO TMP_TBAIXAPARC(BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV) VALUES(" +
                          std::to_string(wEmp) + ", " + std::to_string(wChave) + ", " + std::to_string(wOrdem) + ", " +
                          std::to_string(wTipoLan) + ", " + std::to_string(wTipoMov) + ") ";
    if (std::find(wScript.begin(), wScript.end(), wInsert) == wScript.end()) wScript.push_back(wInsert);
  }
  wScript.push_back("COMMIT WORK;");
  std::string wErro = Executa_Script(wScript);
  if (!wErro.empty()) throw Exception(wErro);
}

// ---- installment bases of a settlement run ------------------------------------------------------

namespace movparpgto_bases {

const char* const cCodigosTipoImp[] = {"BDCODTIPOIMPPIS",   "BDCODTIPOIMPCOFINS",  "BDCODTIPOIMPCSLL",
                                       "BDCODTIPOIMPICMS",  "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ",
                                       "BDCODTIPOIMPIPI",   "BDCODTIPOIMPISS"};

// Items of the kind per company, key, nature and Simples Nacional row (services also per municipal
// activity), valued by the SN bases, else the items' book value, else the notes' value.
std::string BaseItens(const std::string& prCapa, const std::string& prItens, const std::string& prSN, bool prServico) {
  const std::string wAtvm = prServico ? ", IT.BDCODATVM" : "";
  return "SELECT IT.BDCODEMP, IT.BDCHAVE, IT.BDCODNAT, SN.BDORDEM, SN.BDCHAVESN" + wAtvm +
         ", IIF(SUM(COALESCE(SN.BDVLRBASE, IT.BDVLRCONTAB)) > 0, SUM(COALESCE(SN.BDVLRBASE, IT.BDVLRCONTAB)), "
         "SUM(CAPA.BDVALORNOTA)) AS BDVLRCONTAB FROM " +
         prItens + " IT INNER JOIN " + prCapa +
         " CAPA ON (CAPA.BDCODEMP = IT.BDCODEMP AND CAPA.BDCHAVE = IT.BDCHAVE) LEFT JOIN " + prSN +
         " SN ON (SN.BDCODEMP = IT.BDCODEMP AND SN.BDCHAVE = IT.BDCHAVE AND SN.BDORDEM = IT.BDORDEM) "
         "GROUP BY IT.BDCODEMP, IT.BDCHAVE, IT.BDCODNAT, SN.BDORDEM, SN.BDCHAVESN" + wAtvm;
}

// The settlement bases of the entries in the work table: one row per base, with their count.
std::string SelectItensSN(const std::string& prCapa, const std::string& prItens, const std::string& prSN,
                          bool prServico) {
  const std::string wBase = BaseItens(prCapa, prItens, prSN, prServico);
  std::string s = "(SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDVLRCONTAB, MOV.BDCODNAT, M.BDCODATIVSIMPNAC, "
                  "M.BDCODBASESN, M.BDCODPLANOCONFSN";
  for (const char* c : cCodigosTipoImp) s += std::string(", M.") + c;
  s += ", M.BDORDEM, M.BDVLRBASE, M.BDCODCONFSN, AGREG.BDNUMBASES, "
       "IIF(NAT.BDCONTABILIZA = 'TRUE' AND NAT.BDLANCPARCELAMENTO IS NOT NULL, NAT.BDLANCPARCELAMENTO, "
       "NAT.BDCONTABILIZA) AS BDCONTABILIZA";
  s += prServico ? ", MOV.BDCODATVM, M.BDCODCONFATVMSN" : ", 0 AS BDCODCONFATVMSN";
  s += ", NAT.BDLANCPARCELAMENTO FROM (" + wBase +
       ") MOV INNER JOIN (SELECT DISTINCT BDCODEMP, BDCHAVE FROM TMP_TBAIXAPARC) TB ON (TB.BDCODEMP = MOV.BDCODEMP "
       "AND TB.BDCHAVE = MOV.BDCHAVE) LEFT JOIN " +
       prSN +
       " M ON (M.BDCODEMP = MOV.BDCODEMP AND M.BDCHAVE = MOV.BDCHAVE AND (M.BDORDEM = MOV.BDORDEM AND M.BDCHAVESN = "
       "MOV.BDCHAVESN)) LEFT JOIN (SELECT B.BDCODEMP, B.BDCHAVE, COUNT(*) AS BDNUMBASES FROM (" +
       wBase +
       ") B GROUP BY B.BDCODEMP, B.BDCHAVE) AGREG ON (AGREG.BDCODEMP = MOV.BDCODEMP AND AGREG.BDCHAVE = MOV.BDCHAVE) "
       "LEFT JOIN OKA_BASE_TNATOP NAT ON (NAT.BDCODNAT = MOV.BDCODNAT))";
  return s;
}

// Book value of each entry of the work table over its natures that generate installments.
std::string SelectValorEntrada(const std::string& prCapa, const std::string& prItens) {
  return "(SELECT IT.BDCODEMP, IT.BDCHAVE, IIF(SUM(IT.BDVLRCONTAB) > 0, SUM(IT.BDVLRCONTAB), SUM(CAPA.BDVALORNOTA)) "
         "AS BDVLRCONTABTOTAL FROM " +
         prItens + " IT INNER JOIN " + prCapa +
         " CAPA ON (CAPA.BDCODEMP = IT.BDCODEMP AND CAPA.BDCHAVE = IT.BDCHAVE) INNER JOIN OKA_BASE_TNATOP NT ON "
         "(NT.BDCODNAT = IT.BDCODNAT AND NT.BDLANCPARCELAMENTO = 'TRUE') WHERE EXISTS (SELECT 1 FROM TMP_TBAIXAPARC "
         "TB WHERE TB.BDCODEMP = IT.BDCODEMP AND TB.BDCHAVE = IT.BDCHAVE) GROUP BY IT.BDCODEMP, IT.BDCHAVE)";
}

std::string ColunasParcela(bool prFunrural) {
  return "PAR.BDCODEMP, PAR.BDCHAVE, PAR.BDORDEMPAR, PAR.BDCODIGOPLA, PAR.BDPARCELAPAR, PAR.BDCHEQUEPAR, "
         "PAR.BDDUPLICATAPAR, PAR.BDVALORPAR, PAR.BDDATAVENCTOPAR, PAR.BDOUTROSPAR, PAR.BDRECIBOPAR, "
         "PAR.BDPROMISSPAR, PAR.BDVALORRETPIS, PAR.BDVALORRETCOFINS, PAR.BDVALORRETCSLL, PAR.BDVALORRETIRRF, "
         "PAR.BDVALORRETISSQN, PAR.BDVALORRETINSS, PAR.BDVALORBRUTO, " +
         std::string(prFunrural ? "PAR.BDVALORRETFUNRURAL" : "CAST(NULL AS NUMERIC(18,4)) AS BDVALORRETFUNRURAL") +
         ", CAST(NULL AS INTEGER) AS BDCODPGTOPAR";
}

}  // namespace movparpgto_bases

std::string TMovParPgtoMGR::GetTableJoinParcelamento(int prCodEmp, int /*prEditCodEmp*/) {
  using namespace movparpgto_bases;
  int wCodEmp = 0;
  if (prCodEmp >= 1)
    wCodEmp = prCodEmp;
  else if (!FCODEMP_MGR.IsNull() && FCODEMP_MGR.AsInteger() > 0)
    wCodEmp = FCODEMP_MGR.AsInteger();
  const bool wVariosTipos = FIsPagamento || FIsRecebimento;
  const std::string wJoinTmp =
      " INNER JOIN TMP_TBAIXAPARC TMP ON (TMP.BDCODEMP = PAR.BDCODEMP AND TMP.BDCHAVE = PAR.BDCHAVE AND "
      "TMP.BDORDEMPAR = PAR.BDORDEMPAR";
  auto wTipoMov = [&](int prCodigo) {
    return wJoinTmp + (wVariosTipos ? " AND TMP.BDTIPOMOV = " + std::to_string(prCodigo) : std::string()) + ")";
  };
  const std::string wTer = " LEFT JOIN VW_TTERCEIRO_SIMPLES TER ON (TER.BDCODTER = LAN.BDCODTER)";

  std::string wSelect, wFrom;
  std::vector<std::string> wCond;
  if (wCodEmp > 0) wCond.push_back("PAR.BDCODEMP = " + std::to_string(wCodEmp));

  const TTipoMovimento wTipo = FTIPOMOVIMENTO_MGR;
  if (wTipo == tmEntradas || wTipo == tmSaidas || wTipo == tmServicoEmitidos || wTipo == tmServicoRecebidos) {
    const bool wServico = wTipo == tmServicoEmitidos || wTipo == tmServicoRecebidos;
    const TTabelasBaixa t = GetTabelasBaixa(wTipo, ClassName());
    const std::string wSN = wTipo == tmEntradas ? "OKA_EMP_TMOVENTSN" : wTipo == tmSaidas ? "OKA_EMP_TMOVSAISN"
                                                                                       : "OKA_EMP_TMOVSERSN";
    const int wCodigo = wTipo == tmEntradas ? 0 : wTipo == tmSaidas ? 1 : wTipo == tmServicoEmitidos ? 2 : 3;
    wSelect = ColunasParcela(wTipo == tmEntradas) +
              ", LAN.BDNUMDOCINI, LAN.BDESPECIE, LAN.BDCODTER, I.BDCODNAT, " +
              (wServico ? "ATVM.BDCODMUNATVM" : "CAST(NULL AS VARCHAR(20)) AS BDCODMUNATVM") +
              ", TER.BDNOME AS BDNOMETER, I.BDCONTABILIZA, " +
              (wServico ? "I.BDCODATVM" : "CAST(NULL AS INTEGER) AS BDCODATVM") +
              ", I.BDCODATIVSIMPNAC, I.BDVLRCONTAB, IVLR.BDVLRCONTABTOTAL, LAN.BDVALORNOTA, I.BDNUMBASES, "
              "I.BDCODBASESN, I.BDVLRBASE, I.BDCODCONFSN, I.BDCODCONFATVMSN, I.BDCODPLANOCONFSN";
    for (const char* c : cCodigosTipoImp) wSelect += std::string(", I.") + c;
    wSelect += ", CAST(NULL AS INTEGER) AS BDIND_OPER";
    const std::string wLan = " INNER JOIN " + t.Lancamento +
                             " LAN ON (LAN.BDCODEMP = PAR.BDCODEMP AND LAN.BDCHAVE = PAR.BDCHAVE)";
    wFrom = t.Parcela + " PAR" + (wTipo == tmEntradas ? wTipoMov(wCodigo) + wLan : wLan + wTipoMov(wCodigo)) +
            " LEFT JOIN " + SelectItensSN(t.Lancamento, t.Itens, wSN, wServico) +
            " I ON (I.BDCODEMP = PAR.BDCODEMP AND I.BDCHAVE = PAR.BDCHAVE)" +
            (wServico ? " LEFT OUTER JOIN TATVMUNICIPAL ATVM ON (ATVM.BDCODATVM = I.BDCODATVM)" : "") + wTer +
            " LEFT OUTER JOIN " + SelectValorEntrada(t.Lancamento, t.Itens) +
            " IVLR ON (IVLR.BDCODEMP = PAR.BDCODEMP AND IVLR.BDCHAVE = PAR.BDCHAVE)";
    wCond.push_back("I.BDLANCPARCELAMENTO = 'TRUE'");
  } else {
    wSelect = ColunasParcela(true) +
              ", LAN.BDNUMDOC AS BDNUMDOCINI, '' AS BDESPECIE, LAN.BDCODTER, CAST(NULL AS INTEGER) AS BDCODNAT, "
              "CAST(NULL AS VARCHAR(20)) AS BDCODMUNATVM, TER.BDNOME AS BDNOMETER";
    if (wVariosTipos) {
      wSelect += ", IIF(T.BDNAOCONTABILIZA = 'TRUE', 'FALSE', 'TRUE') AS BDCONTABILIZA, CAST(NULL AS INTEGER) AS "
                 "BDCODATVM, CAST(NULL AS INTEGER) AS BDCODATIVSIMPNAC, CAST(NULL AS NUMERIC(18,4)) AS BDVLRCONTAB, "
                 "CAST(NULL AS NUMERIC(18,4)) AS BDVLRCONTABTOTAL, CAST(NULL AS NUMERIC(18,4)) AS BDVALORNOTA, "
                 "CAST(NULL AS INTEGER) AS BDNUMBASES, CAST(NULL AS INTEGER) AS BDCODBASESN, CAST(NULL AS "
                 "NUMERIC(18,4)) AS BDVLRBASE, CAST(NULL AS INTEGER) AS BDCODCONFSN, CAST(NULL AS INTEGER) AS "
                 "BDCODCONFATVMSN, CAST(NULL AS INTEGER) AS BDCODPLANOCONFSN";
      for (const char* c : cCodigosTipoImp) wSelect += std::string(", CAST(NULL AS INTEGER) AS ") + c;
      wSelect += ", LAN.BDIND_OPER";
    } else {
      wSelect += ", T.BDNAOCONTABILIZA";
    }
    wFrom = "OKA_EMP_TMOVF100PAR PAR INNER JOIN OKA_EMP_TMOVDEMAISDOC_F100 LAN ON (LAN.BDCODEMP = PAR.BDCODEMP AND "
            "LAN.BDCHAVE = PAR.BDCHAVE)" +
            wTipoMov(wTipo == tmDemDocOpAqui ? 4 : 5) +
            " LEFT OUTER JOIN OKA_BASE_TCADTIPODEMDOC T ON (T.BDCODTIPODOC = LAN.BDCODTIPODOC)" + wTer;
  }
  std::string wWhere;
  for (const std::string& c : wCond) wWhere += (wWhere.empty() ? " WHERE " : " AND ") + c;
  return "(SELECT " + wSelect + " FROM " + wFrom + wWhere + ")";
}

}  // namespace escrita
